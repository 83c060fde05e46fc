// The float nearest a number's text, as the references of the fuzz targets
// take it from the GNU C library.
#ifndef FUZZ_NEAREST_H
#define FUZZ_NEAREST_H

#include <cfloat>
#include <cmath>
#include <cstdlib>

// glibc 2.36's strtof (and so sscanf's "%f") rounds some subnormals wrongly:
// it drops the bits below the round bit within a hexadecimal text's last
// digit, so "0x1.000003p-127" gives 0x1p-127, not 0x1.000004p-127. There,
// from the least normal float down, the float nearest the text is strtod's
// double rounded to a float: every midpoint of two floats is a double, so
// the double rounds as the text does unless it is such a midpoint itself,
// and then f, what strtof gave for s, stands.
inline float nearestfloat(const char* s, float f) {
  if (!(std::fabs(f) <= FLT_MIN)) return f;  // normal, infinite or NaN
  double d = std::strtod(s, nullptr);
  float g = static_cast<float>(d);
  if (d == g) return g;
  float other = std::nextafter(g, d > g ? INFINITY : -INFINITY);
  double mid = (static_cast<double>(g) + other) / 2;  // exact
  return d == mid ? f : g;
}

#endif
