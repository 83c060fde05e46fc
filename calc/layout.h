#ifndef CALC_LAYOUT_H
#define CALC_LAYOUT_H

#include <complex>

// Where three mutually tangent circles and their two Soddy circles lie, for
// a picture of them. Worked out in doubles, in units of the largest given
// radius, so that diameters of any size give the same picture.
//
// A circle is held as its signed curvature k (1 / radius; negative for a
// circle that encloses the others, 0 for a straight line) and w, k times
// its centre (for a line, its unit normal), as the complex form of
// Descartes' theorem takes them: both stay finite as a circle grows into a
// line.
struct disc {
  double k;
  std::complex<double> w;
  std::complex<double> at;  // a point of it, where it touches a given circle
};

struct layout {
  const char* why;  // why nothing can be drawn, or null
  disc given[3];
  disc outer, inner;
  // A length of the layout is 2^exponent of the same length in the units
  // of the diameters; where two or three of them are negative, the layout
  // is that of their opposites (mirrored).
  int exponent;
  bool mirrored;
};

// The circles of diameters a, b and c (a negative one encloses the others),
// and the Soddy circles that touch all three.
layout arrange(double a, double b, double c);

// The centre of a circle that is not a line.
inline std::complex<double> centre(const disc& d) {
  return d.w / d.k;
}

#endif
