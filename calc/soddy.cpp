// Descartes' circle theorem written for diameters:
//   d = abc / (bc + a(b + c) - 2 sign sqrt(abc(a + b + c)))
#include "soddy.h"

#include <cmath>
#include <cstdio>

namespace {

// Evaluated with extended intermediates: a nearly degenerate triple such as
// 0.4, 0.4, 0.1 leaves a denominator that double precision rounds to zero.
// Only M, its root and the result are rounded to double.
double formula(double a, double b, double c, std::int16_t sign) {
  long double p = static_cast<long double>(a) * b * c;
  long double g =
      static_cast<long double>(b) * c + a * (static_cast<long double>(b) + c);
  long double k = sign * 2.0L;
  long double s = (static_cast<long double>(a) + b) + c;
  double m = static_cast<double>(p * s);
  double r = 0;
  if (m < 0) {
    // No real circle touches all three; the report goes out after the
    // result lines already written, also when both streams share a pipe.
    std::fflush(stdout);
    std::fputs("sqrt: DOMAIN error\n", stderr);
  } else {
    r = static_cast<double>(std::sqrt(static_cast<long double>(m)));
  }
  long double q = p / (g - k * r);
  // fabs rather than -q so that not-a-number loses its sign and prints "nan".
  return static_cast<double>(q >= 0 ? q : std::fabs(q));
}

}  // namespace

double soddy(double a, double b, double c, std::int16_t sign) {
  long double m = static_cast<long double>(a) * b * c *
                  ((static_cast<long double>(a) + b) + c);
  if (m == 0 || !std::isfinite(m) || std::isnormal(static_cast<double>(m)))
    return formula(a, b, c, sign);
  // M would leave the double range while the diameters themselves are fine.
  // The diameters scale with the inputs, and a power of two scales exactly,
  // so scale M near 1 and the result back.
  int e = -(std::ilogb(m) / 4);
  return std::ldexp(
      formula(std::ldexp(a, e), std::ldexp(b, e), std::ldexp(c, e), sign), -e);
}
