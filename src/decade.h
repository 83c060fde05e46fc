// The decade arithmetic: powers of ten, and a real's decade as the digits
// and the GNU C library's log10 give it.
#ifndef VALUEIO_DECADE_H
#define VALUEIO_DECADE_H

#include <bit>

#include "extended.h"

namespace valueio::detail {

// 10^n rounded to a double, for -323 <= n <= 308, and to the extended
// format, for |n| <= 360; each the nearest, as a correctly rounded pow would
// give it.
double ten(int n);
ext tenx(int n);

// floor(e log10(2)) for a's binary exponent e (a finite and above 0):
// a's decade, or one below.
inline int twos(double a) {
  fields f = fieldsof(a);
  int e2 = f.exp - fields::bias;
  if (f.exp == 0) e2 = std::bit_width(f.frac) - fields::shift;  // subnormal
  return e2 * 78913 >> 18;  // exact for every exponent of a double
}

// floor(log10(a)) for a finite a > 0, or one more where a is the double
// just below a power of ten that rounds down.
inline int decade(double a) {
  int x = twos(a);
  return x < 308 && a >= ten(x + 1) ? x + 1 : x;
}

// The least double whose logarithm, as the GNU C library's log10 rounds
// it, has x as its floor, for -323 <= x <= 308: a little below 10^x.
double logthreshold(int x);

// floor(log10(a)) as the GNU C library's log10 gives it, for a finite
// a > 0, on every machine.
inline int logarithm(double a) {
  int x = twos(a);
  return x < 308 && a >= logthreshold(x + 1) ? x + 1 : x;
}

}  // namespace valueio::detail

#endif
