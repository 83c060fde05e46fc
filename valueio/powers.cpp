// Powers of ten, rounded to a double or to the extended format from 128-bit
// values, the same on every machine. The C library's pow is not always
// correctly rounded (10^23 is one below), nor equally so everywhere.
#include <array>
#include <bit>

#include "extended.h"
#include "internal.h"

namespace valueio {
namespace {

// m * 2^(exp - 127) with the top bit of m set.
struct wide {
  u128 m;
  std::int32_t exp;
};

constexpr std::uint64_t add(std::uint64_t a, std::uint64_t b,
                            std::uint64_t& carry) {
  std::uint64_t s = a + b;
  carry += s < a;
  return s;
}

// The product, cut to its leading 128 bits: a hair below, by less than one
// part in 2^127.
constexpr wide times(wide x, wide y) {
  u128 hh = mul(x.m.hi, y.m.hi), hl = mul(x.m.hi, y.m.lo);
  u128 lh = mul(x.m.lo, y.m.hi), ll = mul(x.m.lo, y.m.lo);
  std::uint64_t c1 = 0, c2 = 0;
  std::uint64_t l1 = add(add(ll.hi, hl.lo, c1), lh.lo, c1);
  std::uint64_t l2 = add(add(add(hh.lo, hl.hi, c2), lh.hi, c2), c1, c2);
  std::uint64_t l3 = hh.hi + c2;
  if (l3 >> 63) return {{l3, l2}, x.exp + y.exp + 1};
  return {{l3 << 1 | l2 >> 63, l2 << 1 | l1 >> 63}, x.exp + y.exp};
}

constexpr wide whole(std::uint64_t v) {
  int z = std::countl_zero(v);
  return {{v << z, 0}, 63 - z};
}

// 10^(20 j) and 10^(-20 j) for j = 0 to 18. The positive ones are exact up
// to 10^40; each step below cuts at most one more part in 2^127, so even the
// last is good to one part in 2^117, far inside half a unit of 2^-64.
constexpr int steps = 19;
constexpr auto up = [] {
  std::array<wide, steps> t{};
  t[0] = whole(1);
  wide twenty = times(whole(tens[19]), whole(10));
  for (int j = 1; j < steps; ++j) t[j] = times(t[j - 1], twenty);
  return t;
}();
constexpr auto down = [] {
  std::array<wide, steps> t{};
  t[0] = whole(1);
  // 0.1 = 0x0.1999..., cut after 128 bits.
  constexpr wide tenth{{0xccccccccccccccccu, 0xccccccccccccccccu}, -4};
  wide twenty = tenth;
  for (int k = 1; k < 20; ++k) twenty = times(twenty, tenth);
  for (int j = 1; j < steps; ++j) t[j] = times(t[j - 1], twenty);
  return t;
}();

// 10^n for -20 * (steps - 1) <= n < 20 * steps.
constexpr wide power(int n) {
  int j = n >= 0 ? n / 20 : -((19 - n) / 20);
  int r = n - 20 * j;
  return times(j >= 0 ? up[j] : down[-j], whole(tens[r]));
}

// p rounded to the nearest double, a subnormal one included; its cut bits
// only ever make it a hair larger.
constexpr double nearest(wide p) {
  std::int32_t e = p.exp;
  int shift = 11 + (e < -1022 ? -1022 - e : 0);
  std::uint64_t kept = p.m.hi >> shift;
  std::uint64_t rest = p.m.hi & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (p.m.lo != 0 || (kept & 1)))) ++kept;
  // The hidden bit, or a carry out of the 53, adds to the exponent.
  if (e >= -1022) kept += static_cast<std::uint64_t>(e + 1022) << 52;
  return std::bit_cast<double>(kept);
}

constexpr auto doubles = [] {
  std::array<double, 617> t{};
  for (int n = -308; n <= 308; ++n) t[n + 308] = nearest(power(n));
  return t;
}();

constexpr auto extendeds = [] {
  std::array<ext, 721> t{};
  for (int n = -360; n <= 360; ++n) {
    wide p = power(n);
    t[n + 360] = round(false, p.m, p.exp);
  }
  return t;
}();

}  // namespace

double ten(int n) {
  return doubles[n + 308];
}

ext tenx(int n) {
  return extendeds[n + 360];
}

}  // namespace valueio
