// Descartes' circle theorem written for diameters:
//   d = abc / (bc + a(b + c) - 2 sign sqrt(abc(a + b + c)))
#include "soddy.h"

#include <cmath>

#include "extended.h"

namespace {

using valueio::ext;
using valueio::extend;

// P = abc in p, and M = P (a + b + c), before M is rounded to a double.
ext radicand(ext a, ext b, ext c, ext& p) {
  p = a * b * c;
  return p * ((a + b) + c);
}

// Evaluated with extended intermediates. For 0.4, 0.4 and 0.1, whose doubles
// are exactly 4x, 4x and x, G^2 = 4M exactly and the outer circle is a
// straight line; what the 64-bit roundings leave of the denominator decides
// the outer diameter printed.
// Only M, its root and the result are rounded to double.
double formula(double a, double b, double c, std::int16_t sign, bool* domain) {
  ext xa = extend(a), xb = extend(b), xc = extend(c);
  ext p;
  double m = valueio::todouble(radicand(xa, xb, xc, p));
  ext g = xb * xc + xa * (xb + xc);
  ext k = extend(std::int64_t{sign}) * extend(2.0);
  double r = 0;
  if (m < 0) {
    if (domain) *domain = true;
  } else {
    r = valueio::todouble(valueio::sqrt(extend(m)));
  }
  ext q = p / (g - k * extend(r));
  // A negative quotient is the enclosing circle's; not-a-number loses its
  // sign so that it prints "nan".
  if (valueio::negative(q) || q.f == ext::nan) q.neg = false;
  return valueio::todouble(q);
}

// x 2^e, rounded once as ldexp rounds it: only the exponent moves, and
// the rounding to a double matters only where the result is subnormal.
double scaled(double x, int e) {
  ext v = extend(x);
  if (v.f != ext::num || v.sig == 0) return x;
  v.exp += e;
  return valueio::todouble(v);
}

// x scaled by 2^e, if that is exact.
bool scales(double x, int e) {
  return x == 0 || std::isnormal(scaled(x, e));
}

}  // namespace

double soddy(double a, double b, double c, std::int16_t sign, bool* domain) {
  ext p;
  ext m = radicand(extend(a), extend(b), extend(c), p);
  if (m.f != ext::num || m.sig == 0 || std::isnormal(valueio::todouble(m)))
    return formula(a, b, c, sign, domain);
  // M would leave the double range while the diameters themselves are fine.
  // The diameters scale with the inputs, and a power of two scales exactly,
  // so scale M near 1 and the result back; but only while every diameter
  // stays exact, or the steps would report and compute something else.
  int e = -(m.exp / 4);
  if (!scales(a, e) || !scales(b, e) || !scales(c, e))
    return formula(a, b, c, sign, domain);
  return scaled(formula(scaled(a, e), scaled(b, e), scaled(c, e), sign, domain),
                -e);
}
