// The precision search, and prec, which gives its answer: the fewest
// decimals, 0 to 9, with which a real, printed by its conversion letter and
// read back, lies within 1e-9 of itself; 10 when none do.
//
// Trying every count by printing and reading back costs ten conversions.
// Instead the rounding error of each count is worked out arithmetically,
// which settles almost every count at once; only a count whose error lies
// too near the tolerance, or the gap between neighbouring reals, to be sure
// of is tried for real. The answer is the same as the trials would give.
// The counts that a value's leading digits show to fail for sure are not
// worked out at all.
// For f, the fraction that the errors come from also gives the text's
// digits with the count found, which the printer takes from here.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "automatic.h"
#include "conversion.h"
#include "decade.h"
#include "digits.h"
#include "extended.h"
#include "readnumber.h"
#include "realtext.h"
#include "value.h"
#include "valueio/valueio.h"

namespace valueio::detail {

namespace {

constexpr double tolerance = 1e-9;

// 10 as a significand of the extended format with exponent 3: 10 2^-3.
constexpr std::uint64_t tentop = 0xa000000000000000u;

// How far an error worked out may lie from the true one (see error()): top's
// own error, 2^-63 for f and 1.1e-19 of a for e, each rounded up, and five
// roundings of the error's own, rounded up.
constexpr double fixedslack = 2e-19, topslack = 1e-18, roundingslack = 1e-15;

// The tolerance itself is a double near 1e-9, and the trial's difference is
// rounded: an error this close to it, relatively, is tried for real.
constexpr double edge = 1e-12;

// 10^-0 to 10^-9 as doubles.
constexpr double inverses[] = {1,    1e-1, 1e-2, 1e-3, 1e-4,
                               1e-5, 1e-6, 1e-7, 1e-8, 1e-9};

// One trial of the search itself: v printed with i as the precision of the
// letter and read back, with the tolerance taken in v's own precision.
// Rare, and kept out of the search's loop.
[[gnu::cold]] bool trial(double v, bool isfloat, char letter, int i) {
  char text[numsize];
  realtext(text, text + sizeof text, v, letter, i);
  double back = 0;
  std::size_t used;
  readreal(text, back, used);
  double diff =
      isfloat ? rounded<float>(static_cast<float>(back) - static_cast<float>(v))
              : rounded<double>(back - v);
  return std::fabs(diff) < tolerance;
}

// The rounding errors of a's text: |a - a rounded to i decimals| for f, to
// i + 1 significant digits for e, each with the slack that bounds how far
// off it may be. top 2^-bits (mask is 2^bits - 1) is a's fraction for f,
// cut to 63 bits, and a / 10^x for e, in [1, 10), or just above 10 where a
// lies next to a power of ten (see setup()). For f, where top holds the
// fraction exactly (a >= 2^-11) and the whole part fits 64 bits, exact is set
// and whole is a's whole part.
struct rounding {
  std::uint64_t top, mask;
  int bits, x;   // x is 0 for f
  double unit;   // 2^-bits 10^x, one unit of top in a's units
  double least;  // the slack that top's own error brings, in a's units
  std::uint64_t whole;
  bool exact;
};

rounding setup(double a, bool fixed) {
  rounding r{0, 0, 0, 0, 0, 0, 0, false};
  if (fixed) {  // a = m 2^-shift
    fields f = fieldsof(a);
    std::uint64_t m = f.frac | fields::hidden;
    int shift = fields::shift - f.exp;
    r.bits = 63;
    r.mask = ~std::uint64_t{0} >> 1;
    if (f.exp && shift > 0)
      r.top = shift <= 63   ? m << (63 - shift) & r.mask
              : shift < 127 ? m >> (shift - 63)
                            : 0;
    r.unit = 0x1p-63;
    r.least = fixedslack;
    r.exact = f.exp && shift <= 63 && shift >= -11;
    if (r.exact) r.whole = shift > 0 ? m >> shift : m << -shift;
    return r;
  }
  // Near a power of ten the decade may come out a place high (then t < 1)
  // or a place low (t >= 10). Where even the 64-bit quotient cannot tell,
  // a lies so near 10^x that rounding it at either place gives 10^x with
  // the same error, so a t slightly above 10 is kept; only one below 1 must
  // go, for error() to hold.
  int x = decade(a);
  ext t = valueio::extend(a) * tenx(-x);
  if (t.exp < 0) {
    --x;
    t = valueio::extend(a) * tenx(-x);
  } else if (t.exp > 3 || (t.exp == 3 && t.sig >= tentop)) {
    ext below = valueio::extend(a) * tenx(-1 - x);
    if (below.exp >= 0) {
      t = below;
      ++x;
    }
  }
  r.top = t.sig;
  r.bits = 63 - t.exp;
  r.mask = (std::uint64_t{1} << r.bits) - 1;
  r.x = x;
  // 2^-bits times 10^x is exact but where it underflows, from about 10^-290
  // down (and 0 below 10^-308): there every error lies far inside the
  // tolerance anyway, and the first count passes.
  double power = x >= -308 ? ten(x) : 0;
  r.unit = power * std::bit_cast<double>(
                       static_cast<std::uint64_t>(fields::bias - 63 + t.exp)
                       << fields::fracbits);
  r.least = topslack * a;
  return r;
}

// The error, and in slack how far off it may be. top is good to 2^-63 for
// f, and for e to 2 halves of a unit of 2^-63 (the power and the quotient),
// which is 1.1e-19 of a. Then top 10^i is exact, so is its distance to a
// whole number, and that distance in a's units adds five roundings of the
// error's own (the distance, the two powers and their two products).
double error(const rounding& r, int i, double& slack) {
  // The fraction of top 10^i lies in the low bits of the product.
  std::uint64_t frac = r.top * tens[i] & r.mask;
  std::uint64_t dist = std::min(frac, r.mask + 1 - frac);
  double e = static_cast<double>(static_cast<std::int64_t>(dist)) * r.unit *
             inverses[i];
  slack = r.least + roundingslack * e;
  return e;
}

// The gaps from a finite a > 0 to the next real of its precision above
// and below: half as wide below a power of two but the least normal one.
template <class T, class U>
void gaps(T a, int mantissa, double& up, double& down) {
  U bits = std::bit_cast<U>(a);
  int ex = static_cast<int>(bits >> mantissa);
  if (ex > mantissa)
    up = std::bit_cast<T>(static_cast<U>(ex - mantissa) << mantissa);
  else
    up = std::bit_cast<T>(U{1} << std::max(ex - 1, 0));  // subnormal steps
  bool power = (bits & ((U{1} << mantissa) - 1)) == 0;
  down = power && ex > 1 ? up / 2 : up;
}

enum verdict { fails, passes, unsure };

// Where the trial gives its answer for sure, in the rounding error e of the
// text: it passes for e below pass and fails above fail. The text read back
// is a itself when it lies inside a's rounding interval, down / 2 below a to
// up / 2 above it; when it lies outside on either side, it is a neighbour at
// least down away. For a float, read back into a double first, twice is the
// double's rounding. Elsewhere the text read back lands within u, the gap
// from a to the next real with twice on top, of the text itself.
struct bounds {
  double pass, fail;
};

bounds limits(double down, double up, double twice) {
  double u = up + twice;
  double near = tolerance * (1 - edge) - u, far = tolerance * (1 + edge) + u;
  return {std::max(down / 2 - twice, near),
          down >= tolerance ? std::min(up / 2 + twice, far) : far};
}

verdict decide(double e, double slack, bounds b) {
  if (e + slack < b.pass) return passes;
  if (e - slack > b.fail) return fails;
  return unsure;
}

// The first count of decimals (for g, of decimals of the mantissa) whose
// trial can pass; those before fail for sure. With hi the first depth
// decimals of top 2^-bits, cut off, the text with i decimals lies at least
// 2 10^(x - depth) from a, less top's own error, unless hi is within 2 below
// or 1 above a multiple of 10^(depth - i), that is unless the last
// depth - i digits of hi + 2 read 0 to 3. The depth, at most 9, is one at
// which that distance lies above the bound where a trial surely fails.
int first(const rounding& r, double fail) {
  double need = fail * (1 + 1e-6) + r.least;
  // the usual bound, near the tolerance, needs no logarithm
  int below = need < 2e-9 ? -10 : decade(need / 2);
  int depth = std::min(9, r.x - below - 1);
  if (depth < 0) return 0;
  valueio::u128 p = valueio::mul(r.top, tens[depth]);
  std::uint64_t w = (p.hi << (64 - r.bits) | p.lo >> r.bits) + 2;
  if (w % 10 >= 4) return depth;
  // then 1 plus the trailing zeros of w / 10, below 2 10^9
  auto t = static_cast<std::uint32_t>(w / 10);
  if (t == 0) return 0;
  int j = 1;
  for (int k : {8, 4, 2, 1}) {
    auto ten = static_cast<std::uint32_t>(tens[k]);
    bool zeros = t % ten == 0;
    t = zeros ? t / ten : t;
    j += zeros ? k : 0;
  }
  return std::max(depth - j, 0);
}

// The parts of a's f text with i decimals, where top is exact: the
// decimals are the whole part of top 10^i 2^-63, rounded to nearest, ties
// to even, by adding just under half and the last digit's low bit (the
// whole part's where i is 0, whose decimals' part is then below 1); a carry
// goes to the whole part.
fixedparts partsof(const rounding& r, int i) {
  valueio::u128 p = valueio::mul(r.top, tens[i]);
  std::uint64_t odd = (p.lo >> 63 | (i ? 0 : r.whole)) & 1;
  std::uint64_t lo = p.lo + ((std::uint64_t{1} << 62) - 1 + odd);
  std::uint64_t q = (p.hi + (lo < p.lo)) << 1 | lo >> 63;
  bool carry = q == tens[i];
  return {r.whole + carry, carry ? 0 : q, true};
}

}  // namespace

int decimals(double v, bool isfloat, char letter, fixedparts* parts) {
  if (parts) parts->known = false;
  if (!std::isfinite(v)) return 0;
  double a = std::fabs(v);
  if (a == 0) {
    if (parts) *parts = {0, 0, true};
    return 0;
  }
  double up, down;
  if (isfloat)
    gaps<float, std::uint32_t>(static_cast<float>(a), 23, up, down);
  else
    gaps<double, std::uint64_t>(a, 52, up, down);
  bounds b = limits(down, up, isfloat ? a * 0x1p-52 : 0);
  bool fixed = letter == 'f' || letter == 'F';
  bool general = letter == 'g' || letter == 'G';
  rounding r = setup(a, fixed);
  // a float's few digits end the search within a few counts from 0: there
  // the start would cost more than it saves
  int from = isfloat ? 0 : first(r, b.fail);
  int i = general && from ? from + 1 : from;
  for (; i <= 9; ++i) {  // 10 where none passes
    // With g the count is of significant digits, and 0 means 1: 1 would
    // only repeat it.
    if (general && i == 1) continue;
    int places = general ? std::max(i, 1) - 1 : i;
    double slack;
    double e = error(r, places, slack);
    verdict x = decide(e, slack, b);
    if (x == passes || (x == unsure && trial(v, isfloat, letter, i))) break;
  }
  if (parts && fixed && r.exact) *parts = partsof(r, i);
  return i;
}

}  // namespace valueio::detail

// The value is read as a float for the float kind and as a double for
// any other, as the text's real letter asks.
int valueio_prec(const void* value, const char* conv) {
  using namespace valueio::detail;
  form f = readtext(stdout, conv);
  if (!f.realat) return 0;
  bool isfloat = single(f.kind);
  return decimals(realof(value, isfloat), isfloat, *f.realat);
}
