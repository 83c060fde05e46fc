// Powers of ten, rounded to a double or to the extended format from 128-bit
// values, the same on every machine. The C library's pow is not always
// correctly rounded (10^23 is one below), nor equally so everywhere.
#include <array>
#include <bit>

#include "decade.h"
#include "digits.h"
#include "extended.h"

namespace valueio::detail {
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

// The product, cut to its leading 128 bits: slightly below, by less than one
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

constexpr wide fromint(std::uint64_t v) {
  int z = std::countl_zero(v);
  return {{v << z, 0}, 63 - z};
}

// 10^(20 j) and 10^(-20 j) for j = 0 to 18. The positive ones are exact up
// to 10^40; each step below cuts at most one more part in 2^127, so even the
// last is good to one part in 2^117, far inside half a unit of 2^-64.
constexpr int steps = 19;
constexpr auto up = [] {
  std::array<wide, steps> t{};
  t[0] = fromint(1);
  wide twenty = times(fromint(tens[19]), fromint(10));
  for (int j = 1; j < steps; ++j) t[j] = times(t[j - 1], twenty);
  return t;
}();
constexpr auto down = [] {
  std::array<wide, steps> t{};
  t[0] = fromint(1);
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
  return times(j >= 0 ? up[j] : down[-j], fromint(tens[r]));
}

// p rounded to the nearest double, a subnormal one included; its cut bits
// only ever make it slightly larger.
constexpr double todouble(wide p) {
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
  std::array<double, 632> t{};
  for (int n = -323; n <= 308; ++n) t[n + 323] = todouble(power(n));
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

// For x = -323 to 308, how many doubles below ten(x) the GNU C library's
// log10 already rounds to x: the least double whose logarithm's floor is x
// is ten(x) less that many units in the last place (more, where -1). Near
// an integer the logarithm is correctly rounded, so this is the width of
// half a unit of the double below x. A test rebuilds the table from the C
// library's log10 on x86-64, and prints it where it differs; another checks
// every double around each power of ten against log10 itself.
constexpr std::int16_t below[632] = {
    -1,  -1,  -1,  -1,  -1,  -1,  0,   -1,  -1,  -1,  0,   -1,  0,   1,   13,
    132, 330, 414, 517, 323, 404, 505, 316, 395, 493, 308, 386, 482, 301, 376,
    471, 588, 367, 460, 574, 359, 449, 561, 351, 438, 547, 343, 428, 534, 335,
    417, 522, 327, 407, 510, 319, 398, 498, 311, 389, 486, 304, 380, 475, 297,
    371, 464, 579, 362, 453, 566, 354, 442, 276, 172, 216, 269, 169, 211, 264,
    165, 206, 257, 160, 201, 251, 157, 196, 245, 154, 192, 239, 150, 187, 234,
    292, 183, 229, 286, 179, 223, 278, 174, 217, 272, 170, 213, 266, 166, 208,
    260, 163, 203, 254, 158, 198, 247, 155, 194, 242, 152, 188, 236, 148, 185,
    231, 289, 180, 225, 281, 175, 220, 275, 172, 215, 269, 168, 210, 262, 165,
    205, 256, 160, 200, 250, 157, 196, 245, 153, 191, 238, 149, 186, 233, 291,
    182, 228, 284, 177, 222, 278, 173, 218, 271, 169, 212, 264, 165, 207, 258,
    162, 202, 253, 158, 197, 247, 154, 192, 241, 150, 188, 235, 294, 183, 229,
    287, 180, 225, 280, 176, 219, 274, 171, 214, 268, 168, 209, 261, 164, 203,
    255, 80,  99,  125, 78,  97,  122, 76,  95,  119, 74,  93,  116, 145, 91,
    113, 141, 89,  111, 138, 86,  108, 134, 84,  105, 131, 82,  103, 129, 81,
    100, 126, 78,  98,  122, 77,  96,  120, 75,  94,  117, 146, 92,  114, 143,
    90,  111, 139, 87,  109, 136, 85,  106, 133, 83,  104, 130, 81,  101, 126,
    79,  99,  124, 77,  96,  61,  38,  47,  59,  37,  46,  57,  72,  45,  56,
    70,  44,  55,  69,  43,  53,  67,  42,  52,  65,  41,  51,  64,  40,  49,
    62,  39,  48,  61,  38,  48,  60,  19,  23,  28,  36,  23,  28,  35,  21,
    27,  35,  21,  27,  33,  21,  27,  33,  11,  13,  16,  10,  12,  16,  10,
    12,  7,   5,   6,   8,   2,   3,   2,   0,   0,   1,   5,   2,   6,   9,
    5,   6,   18,  10,  13,  17,  10,  12,  16,  10,  25,  32,  20,  24,  31,
    19,  23,  30,  19,  24,  29,  18,  22,  29,  36,  23,  56,  70,  44,  55,
    69,  43,  54,  67,  42,  53,  67,  41,  51,  64,  40,  50,  62,  39,  49,
    61,  38,  48,  60,  37,  47,  58,  73,  45,  57,  72,  45,  56,  139, 87,
    109, 137, 85,  107, 133, 83,  104, 130, 81,  102, 127, 79,  99,  124, 77,
    97,  121, 76,  95,  118, 73,  92,  115, 145, 90,  113, 141, 88,  110, 138,
    86,  107, 134, 84,  105, 131, 82,  102, 128, 80,  100, 125, 78,  98,  122,
    76,  95,  120, 74,  93,  117, 145, 91,  114, 143, 89,  111, 138, 86,  108,
    136, 85,  212, 266, 165, 207, 259, 161, 202, 253, 158, 198, 247, 154, 193,
    242, 151, 188, 235, 147, 184, 230, 288, 180, 225, 283, 175, 220, 275, 171,
    214, 269, 167, 209, 262, 163, 204, 256, 159, 199, 250, 155, 195, 244, 152,
    191, 238, 149, 185, 233, 291, 182, 227, 284, 177, 222, 277, 173, 216, 270,
    168, 211, 265, 165, 207, 258, 161, 201, 252, 157, 197, 246, 154, 192, 241,
    149, 188, 235, 294, 183, 229, 286, 179, 223, 280, 174, 219, 273, 170, 214,
    267, 167, 208, 261, 163, 204, 255, 159, 199, 248, 155, 194, 243, 152, 190,
    237, 148, 185, 232, 289, 180, 226, 283, 176, 221, 276, 173, 216, 270, 168,
    210, 263, 164, 205, 257, 161, 200, 250, 157, 196, 491, 306, 383, 479, 299,
    374, 468, 586, 365, 457, 570, 356, 446, 559, 348, 436, 544, 340, 425, 533,
    332, 415, 520, 324, 406, 507, 316, 397, 495, 309, 387, 483, 302, 378, 472,
    295, 368, 462, 577, 360, 450, 563, 352, 440, 551, 344, 429, 537, 335, 419,
    525, 327,
};

}  // namespace

double logthreshold(int x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(ten(x)) -
                               static_cast<std::uint64_t>(below[x + 323]));
}

double ten(int n) {
  return doubles[n + 323];
}

ext tenx(int n) {
  return extendeds[n + 360];
}

}  // namespace valueio::detail
