// The x87 extended arithmetic in integers. Every operation forms its exact
// result, or its leading 128 bits and whether anything below them is lost,
// and rounds that once.
#include "extended.h"

#include <bit>
#include <cmath>

namespace valueio {
namespace {

constexpr std::uint64_t top = std::uint64_t{1} << 63;

ext special(ext::form f, bool neg) {
  return {f, neg, 0, f == ext::nan ? top | top >> 1 : 0};
}

// The x87's answer to an invalid operation: a negative quiet not-a-number.
ext invalid() {
  return special(ext::nan, true);
}

ext zero(bool neg) {
  return {ext::num, neg, 0, 0};
}

// a < b in magnitude, both finite.
bool smaller(const ext& a, const ext& b) {
  if (a.sig == 0 || b.sig == 0) return a.sig < b.sig;
  return a.exp != b.exp ? a.exp < b.exp : a.sig < b.sig;
}

// sig shifted right by d into a 128-bit window below its place; sticky
// tells whether bits fell out of the window.
u128 shifted(std::uint64_t sig, std::int32_t d, bool& sticky) {
  sticky = false;
  if (d == 0) return {sig, 0};
  if (d < 64) return {sig >> d, sig << (64 - d)};
  if (d == 64) return {0, sig};
  if (d < 128) {
    sticky = (sig << (128 - d)) != 0;
    return {0, sig >> (d - 64)};
  }
  sticky = true;
  return {0, 0};
}

// Adds the magnitudes of a and b with the sign of the larger, or subtracts
// the smaller's from the larger's.
ext combine(ext a, ext b, bool subtract) {
  if (smaller(a, b)) {
    ext t = a;
    a = b;
    b = t;
  }
  if (b.sig == 0) return a;
  bool sticky;
  u128 x{a.sig, 0};
  u128 y = shifted(b.sig, a.exp - b.exp, sticky);
  std::int32_t e = a.exp;
  u128 r;
  if (!subtract) {
    r.lo = x.lo + y.lo;
    r.hi = x.hi + y.hi + (r.lo < x.lo);
    if (r.hi < x.hi) {  // a carry out of the top: one place to the right
      sticky |= r.lo & 1;
      r.lo = r.lo >> 1 | r.hi << 63;
      r.hi = r.hi >> 1 | top;
      ++e;
    }
  } else {
    // What fell out of the window makes y slightly larger: take one more unit
    // off and count the difference back as the sticky bit.
    if (sticky) y.lo == UINT64_MAX ? (y.lo = 0, ++y.hi) : ++y.lo;
    r.lo = x.lo - y.lo;
    r.hi = x.hi - y.hi - (x.lo < y.lo);
    if (r.hi == 0 && r.lo == 0 && !sticky) return zero(false);
  }
  return round(a.neg, r, e, sticky);
}

// The result of an operation on a NaN, as the x87 gives it: of two NaNs
// the one with the larger significand, and of two alike the positive one.
ext nanof(ext a, ext b) {
  if (a.f != ext::nan) return b;
  if (b.f != ext::nan || a.sig > b.sig) return a;
  if (b.sig > a.sig) return b;
  return a.neg ? b : a;
}

ext sum(ext a, ext b) {
  if (a.f == ext::nan || b.f == ext::nan) return nanof(a, b);
  if (a.f == ext::inf || b.f == ext::inf) {
    if (a.f == ext::inf && b.f == ext::inf && a.neg != b.neg) return invalid();
    return a.f == ext::inf ? a : b;
  }
  if (a.sig == 0 && b.sig == 0) return zero(a.neg && b.neg);
  return combine(a, b, a.neg != b.neg);
}

// a rounded to an IEEE format, with its sign just above the exponent's
// bits: a NaN keeps its payload's top bits, quieted.
std::uint64_t narrow(const ext& a, binaryformat f) {
  std::uint64_t fraction = (std::uint64_t{1} << f.mant) - 1;
  std::uint64_t infinity = std::uint64_t(2 * f.bias + 1) << f.mant;
  std::uint64_t sign = std::uint64_t{a.neg} << std::bit_width(infinity);
  if (a.f == ext::inf) return sign | infinity;
  if (a.f == ext::nan)
    return sign | infinity | std::uint64_t{1} << (f.mant - 1) |
           ((a.sig << 1) >> (64 - f.mant) & fraction);
  if (a.sig == 0) return sign;
  return sign | ieeebits(a.sig, a.exp, false, f);
}

// The whole square root of n, which lies in [2^126, 2^128).
std::uint64_t root(u128 n) {
#ifdef __SIZEOF_INT128__
  // From the double's root, good to 2^-52, one step of Newton's comes within
  // one of it, and the last steps make it exact: the same root, sooner.
  uint128 w = static_cast<uint128>(n.hi) << 64 | n.lo;
  double est = std::sqrt(static_cast<double>(w));
  uint128 r =
      est >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(est);
  r = (r + w / r) / 2;
  if (r >> 64) r = ~std::uint64_t{0};
  while (r * r > w) --r;
  while (r < ~std::uint64_t{0} && (r + 1) * (r + 1) <= w) ++r;
  return static_cast<std::uint64_t>(r);
#else
  std::uint64_t r = 0;
  for (int bit = 63; bit >= 0; --bit) {
    std::uint64_t c = r | std::uint64_t{1} << bit;
    u128 sq = mul(c, c);
    if (sq.hi < n.hi || (sq.hi == n.hi && sq.lo <= n.lo)) r = c;
  }
  return r;
#endif
}

}  // namespace

ext extendrare(double d) {
  fields x = fieldsof(d);
  bool neg = x.neg;
  std::uint64_t f = x.frac;
  if (x.exp == fields::top) {
    if (f == 0) return special(ext::inf, neg);
    return {ext::nan, neg, 0, top | top >> 1 | f << 11};
  }
  // a subnormal or zero: extend() has the normal doubles inline
  if (f == 0) return zero(neg);
  int z = std::countl_zero(f);
  return {ext::num, neg, -1011 - z, f << z};
}

ext extend(std::int64_t i) {
  if (i == 0) return zero(false);
  std::uint64_t m =
      i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
  int z = std::countl_zero(m);
  return {ext::num, i < 0, 63 - z, m << z};
}

ext operator+(ext a, ext b) {
  return sum(a, b);
}

ext operator-(ext a, ext b) {
  return sum(a, b.f == ext::nan ? b : -b);  // a NaN keeps its sign
}

ext productrare(ext a, ext b) {
  bool neg = a.neg != b.neg;
  if (a.f == ext::nan || b.f == ext::nan) return nanof(a, b);
  if (a.f == ext::inf || b.f == ext::inf) {
    if ((a.f == ext::num && a.sig == 0) || (b.f == ext::num && b.sig == 0))
      return invalid();
    return special(ext::inf, neg);
  }
  if (a.sig == 0 || b.sig == 0) return zero(neg);
  return round(neg, mul(a.sig, b.sig), a.exp + b.exp + 1);
}

ext operator/(ext a, ext b) {
  bool neg = a.neg != b.neg;
  if (a.f == ext::nan || b.f == ext::nan) return nanof(a, b);
  if (a.f == ext::inf)
    return b.f == ext::inf ? invalid() : special(ext::inf, neg);
  if (b.f == ext::inf) return zero(neg);
  if (b.sig == 0) return a.sig == 0 ? invalid() : special(ext::inf, neg);
  if (a.sig == 0) return zero(neg);
  // The quotient's 64 bits, with the numerator placed so that they are
  // exactly 64; the remainder against half the divisor rounds them.
  bool under = a.sig < b.sig;
  std::int32_t e = a.exp - b.exp - under;
  std::uint64_t rem;
  std::uint64_t q = under ? divide({a.sig, 0}, b.sig, rem).lo
                          : divide({a.sig >> 1, a.sig << 63}, b.sig, rem).lo;
  std::uint64_t other = b.sig - rem;
  if ((rem > other || (rem == other && (q & 1))) && ++q == 0) {
    q = top;
    ++e;
  }
  return {ext::num, neg, e, q};
}

ext sqrt(ext a) {
  if (a.f == ext::nan) return a;
  if (a.f == ext::num && a.sig == 0) return a;
  if (a.neg) return invalid();
  if (a.f == ext::inf) return a;
  // A 128-bit radicand with an even power of two beside it has a root of
  // 64 bits, found bit by bit; the remainder against the root rounds it.
  bool odd = a.exp & 1;
  u128 n = odd ? u128{a.sig, 0} : u128{a.sig >> 1, a.sig << 63};
  std::int32_t e = (a.exp - (odd ? 127 : 126)) / 2 + 63;
  std::uint64_t r = root(n);
  u128 sq = mul(r, r);
  u128 rem{n.hi - sq.hi - (n.lo < sq.lo), n.lo - sq.lo};
  if ((rem.hi != 0 || rem.lo > r) && ++r == 0) {  // a tie cannot happen
    r = top;
    ++e;
  }
  return {ext::num, false, e, r};
}

double todoublerare(ext a) {
  return std::bit_cast<double>(narrow(a, binary64));
}

float tofloat(ext a) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(narrow(a, binary32)));
}

}  // namespace valueio
