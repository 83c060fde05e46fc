// The arithmetic of the x87 extended format, a 64-bit significand, worked
// out in integers: the same bits on every machine, whatever its long double.
#ifndef VALUEIO_EXTENDED_H
#define VALUEIO_EXTENDED_H

#include <bit>
#include <cstdint>

namespace valueio {

// A 128-bit unsigned number.
struct u128 {
  std::uint64_t hi, lo;
};

#ifdef __SIZEOF_INT128__
// The compiler's own 128-bit integer, where it has one.
__extension__ using uint128 = unsigned __int128;
#endif

// The full product of a and b.
constexpr u128 mul(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
  uint128 p = static_cast<uint128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  std::uint64_t al = a & 0xffffffff, ah = a >> 32;
  std::uint64_t bl = b & 0xffffffff, bh = b >> 32;
  std::uint64_t ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
  std::uint64_t mid = (ll >> 32) + (lh & 0xffffffff) + (hl & 0xffffffff);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32),
          (mid << 32) | (ll & 0xffffffff)};
#endif
}

// n / d and its remainder, for d above 0.
constexpr u128 divide(u128 n, std::uint64_t d, std::uint64_t& rem) {
#ifdef __SIZEOF_INT128__
  uint128 x = static_cast<uint128>(n.hi) << 64 | n.lo;
  rem = static_cast<std::uint64_t>(x % d);
  uint128 q = x / d;
  return {static_cast<std::uint64_t>(q >> 64), static_cast<std::uint64_t>(q)};
#else
  u128 q{0, 0};
  std::uint64_t r = 0;
  for (int i = 127; i >= 0; --i) {
    bool carry = r >> 63;  // r is below d, but twice r may not fit
    r = r << 1 | ((i >= 64 ? n.hi >> (i - 64) : n.lo >> i) & 1);
    if (carry || r >= d) {
      r -= d;
      (i >= 64 ? q.hi : q.lo) |= std::uint64_t{1} << (i & 63);
    }
  }
  rem = r;
  return q;
#endif
}

// An IEEE binary format: the bits of its stored fraction and its exponent
// bias.
struct binaryformat {
  int mant, bias;
};
inline constexpr binaryformat binary64{52, 1023}, binary32{23, 127};

// The bits, without the sign, of sig 2^(top - 63) (sig with its top bit
// set), and slightly more when sticky, rounded once to nearest, ties to even,
// to the format: an infinity when too large, a subnormal or zero when too
// small.
constexpr std::uint64_t ieeebits(std::uint64_t sig, std::int64_t top,
                                 bool sticky, binaryformat f) {
  std::uint64_t inf = std::uint64_t(2 * f.bias + 1) << f.mant;
  if (top > f.bias) return inf;
  std::int64_t shift = 63 - f.mant;
  bool subnormal = top < 1 - f.bias;
  if (subnormal) shift += 1 - f.bias - top;
  if (shift > 64) return 0;  // below half the least subnormal
  std::uint64_t kept = shift == 64 ? 0 : sig >> shift;
  std::uint64_t rest =
      shift == 64 ? sig : sig & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t half = std::uint64_t{1} << (shift - 1);
  kept += rest > half || (rest == half && (sticky || (kept & 1)));
  if (subnormal) return kept;  // a carry makes it the least normal
  // The hidden bit, or a carry out of it, adds to the exponent.
  return (static_cast<std::uint64_t>(top + f.bias - 1) << f.mant) + kept;
}

// A double's fields: its sign, its biased exponent (0 for zero and the
// subnormals, top for the infinities and not-a-number) and its fraction.
// A finite double is m 2^(exp - shift) with m its fraction and, but for
// the subnormals (exp 0, taken as 1), the hidden bit 2^fracbits.
struct fields {
  static constexpr int bias = 1023, top = 0x7ff, fracbits = 52;
  static constexpr int shift = bias + fracbits;
  static constexpr std::uint64_t hidden = std::uint64_t{1} << fracbits;
  bool neg;
  int exp;
  std::uint64_t frac;
};
constexpr fields fieldsof(double d) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  return {(bits >> 63) != 0, static_cast<int>(bits >> fields::fracbits & 0x7ff),
          bits & ((std::uint64_t{1} << fields::fracbits) - 1)};
}

// (-1)^neg * sig * 2^(exp - 63). A finite value other than zero has the top
// bit of sig set; zero has sig 0. The exponent is far wider than the
// format's 15 bits, so no step overflows or underflows until the value is
// rounded to a double or a float; within the format's range that is what the
// x87 does.
struct ext {
  enum form : std::uint8_t { num, inf, nan };
  form f = num;
  bool neg = false;
  std::int32_t exp = 0;
  std::uint64_t sig = 0;
};

// m * 2^(e - 127), and then slightly less when sticky, rounded; at
// compile time too, for the table of powers.
constexpr ext round(bool neg, u128 m, std::int32_t e, bool sticky = false) {
  if (m.hi == 0 && m.lo == 0) return {ext::num, neg, 0, 0};
  if (m.hi == 0) {
    m = {m.lo, 0};
    e -= 64;
  }
  int z = std::countl_zero(m.hi);
  if (z) {
    m = {m.hi << z | m.lo >> (64 - z), m.lo << z};
    e -= z;
  }
  bool half = m.lo >> 63;
  bool more = (m.lo << 1) != 0 || sticky;
  std::uint64_t sig = m.hi;
  if (half && (more || (sig & 1)) && ++sig == 0) {
    sig = std::uint64_t{1} << 63;
    ++e;
  }
  return {ext::num, neg, e, sig};
}

// Each rounds to nearest, ties to even, as the x87 does with its precision
// set to the 64-bit significand.
ext operator+(ext a, ext b);
ext operator-(ext a, ext b);
inline ext operator*(ext a, ext b);
ext operator/(ext a, ext b);
ext sqrt(ext a);

inline ext operator-(ext a) {
  a.neg = !a.neg;
  return a;
}

// Below zero: not zero and not not-a-number.
inline bool negative(ext a) {
  return a.neg && a.f != ext::nan && (a.f == ext::inf || a.sig != 0);
}

// Exact conversions.
inline ext extend(double d);
ext extend(std::int64_t i);

// Rounded once, to nearest, ties to even, subnormals and infinities
// included.
inline double todouble(ext a);
float tofloat(ext a);

// The engineering rewrite and the precision search multiply and convert in
// every call, so the common cases are inline; the rare ones (zeros,
// subnormals, infinities, not-a-number, the ends of the double range) go
// out of line.
ext extendrare(double d);
ext productrare(ext a, ext b);
double todoublerare(ext a);

inline ext extend(double d) {
  fields x = fieldsof(d);
  if (x.exp == 0 || x.exp == fields::top) return extendrare(d);
  return {ext::num, x.neg, x.exp - fields::bias,
          x.frac << 11 | std::uint64_t{1} << 63};
}

inline ext operator*(ext a, ext b) {
  if (a.f != ext::num || b.f != ext::num || a.sig == 0 || b.sig == 0)
    return productrare(a, b);
  // The product of two significands has 127 or 128 bits. Which, and the
  // rounding, vary with the values, so they are worked out without a
  // branch.
  u128 m = mul(a.sig, b.sig);
  unsigned low = !(m.hi >> 63);
  m = {m.hi << low | (m.lo >> 63 & low), m.lo << low};
  std::int32_t e = a.exp + b.exp + 1 - static_cast<std::int32_t>(low);
  std::uint64_t sig = m.hi;
  sig += (m.lo >> 63) & (((m.lo << 1) != 0) | (sig & 1));
  if (sig == 0) {  // carried out of the top
    sig = std::uint64_t{1} << 63;
    ++e;
  }
  return {ext::num, a.neg != b.neg, e, sig};
}

inline double todouble(ext a) {
  if (a.f != ext::num || a.sig == 0 || a.exp < -1022 || a.exp > 1022)
    return todoublerare(a);
  std::uint64_t kept = a.sig >> 11, rest = a.sig & 0x7ff;
  kept += (rest > 0x400) | ((rest == 0x400) & kept);
  // The hidden bit, or a carry out of the 53, adds to the exponent.
  std::uint64_t bits =
      std::uint64_t{a.neg} << 63 |
      ((static_cast<std::uint64_t>(a.exp + 1022) << 52) + kept);
  return std::bit_cast<double>(bits);
}

}  // namespace valueio

#endif
