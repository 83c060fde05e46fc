// The precision search: the fewest decimals, 0 to 9, with which a real,
// printed by its conversion letter and read back, lies within 1e-9 of
// itself; 10 when none do.
//
// Trying every count by printing and reading back costs ten conversions.
// Instead the rounding error of each count is worked out arithmetically,
// which settles almost every count at once; only a count whose error lies
// too near the tolerance, or the gap between neighbouring reals, to be sure
// of is tried for real. The answer is the same as the trials would give.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "internal.h"

namespace {

constexpr double tolerance = 1e-9;

// Powers of ten, exact in long double up to 10^27.
long double ten(int n) {
  static const long double exact[] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  return n < 28 ? exact[n] : std::pow(10.0L, n);
}

std::chars_format style(char letter) {
  switch (letter) {
    case 'e':
    case 'E': return std::chars_format::scientific;
    case 'f':
    case 'F': return std::chars_format::fixed;
    default: return std::chars_format::general;
  }
}

// One trial of the search itself: v printed with i as the precision of the
// letter and read back, with the tolerance taken in v's own precision.
bool trial(double v, bool single, char letter, int i) {
  char text[numsize];
  char* end = realtext(text, text + sizeof text, v, letter, i);
  double back;
  if (std::from_chars(text, end, back).ec != std::errc()) {
    locale_t old = uselocale(cnumeric());  // out of range: as strtod has it
    back = std::strtod(text, nullptr);
    uselocale(old);
  }
  double diff =
      single ? static_cast<float>(back) - static_cast<float>(v) : back - v;
  return std::fabs(diff) < tolerance;
}

// The rounding errors of a's text: |a - a rounded to i decimals| for f, to
// i + 1 significant digits for e. Each error is good to about 2.5e-16 (f)
// or 1e-18 of a (e), far below what decide() allows for.
struct errors {
  double a;
  bool fixed;
  int exp;          // e: the decimal exponent of a
  long double top;  // e: a / 10^exp, in [1, 10)
  double frac;      // f: a's fractional part, exact
};

errors setup(double a, bool fixed) {
  errors r{a, fixed, 0, 0, a - std::floor(a)};
  if (fixed) return r;
  int e = static_cast<int>(std::floor(std::log10(a)));
  for (;;) {
    long double t = e >= 0 ? a / ten(e) : a * ten(-e);
    if (t >= 10)
      ++e;
    else if (t < 1)
      --e;
    else {
      r.exp = e;
      r.top = t;
      return r;
    }
  }
}

// Rounds a y in [0, 2^52) or [0, 2^63) to the nearest whole number, ties to
// even, without a library call.
double whole(double y) {
  return (y + 0x1p52) - 0x1p52;
}
long double whole(long double y) {
  return (y + 0x1p63L) - 0x1p63L;
}

double error(const errors& r, int i) {
  if (r.fixed) {
    double y = r.frac * static_cast<double>(ten(i));
    return std::fabs(y - whole(y)) / static_cast<double>(ten(i));
  }
  long double y = r.top * ten(i);
  long double e = std::fabs(y - whole(y)) / ten(i);
  return static_cast<double>(r.exp >= 0 ? e * ten(r.exp) : e / ten(-r.exp));
}

// The gap from a finite a > 0 to the next real of its precision.
template <class T, class U>
T step(T a, int mantissa) {
  U bits = std::bit_cast<U>(a);
  int ex = static_cast<int>(bits >> mantissa);
  if (ex > mantissa)
    return std::bit_cast<T>(static_cast<U>(ex - mantissa) << mantissa);
  return std::bit_cast<T>(U{1} << std::max(ex - 1, 0));  // subnormal steps
}
double gap(double a) {
  return step<double, std::uint64_t>(a, 52);
}
double gap(float a) {
  return step<float, std::uint32_t>(a, 23);
}

enum verdict { fails, passes, unsure };

// What the trial with rounding error e would give. u is the gap from a to
// the next real of its precision: the text read back lands within u of the
// text, and exactly on a when the text is much nearer to a than u.
verdict decide(double e, double slack, double u) {
  double lo = e - slack, hi = e + slack;
  if (hi < u / 8 || hi + u < tolerance * (1 - 1e-12)) return passes;
  if (lo - u > tolerance * (1 + 1e-12)) return fails;
  if (lo > u && u / 2 > tolerance * (1 + 1e-12)) return fails;
  return unsure;
}

}  // namespace

// to_chars rounds as printf does, without its cost.
char* realtext(char* to, char* end, double v, char letter, int places) {
  char* p = std::to_chars(to, end - 1, v, style(letter), places).ptr;
  *p = '\0';
  return p;
}

int digits(const void* value, int kind, char letter) {
  bool single = kind == 8;
  double v = widened(value, kind);
  if (!std::isfinite(v)) return 0;
  double a = std::fabs(v);
  if (a == 0) return 0;
  // For a float read back through a double, the double's rounding on top.
  double u = single ? gap(static_cast<float>(a)) + a * 0x1p-52 : gap(a);
  bool fixed = letter == 'f' || letter == 'F';
  bool general = letter == 'g' || letter == 'G';
  errors r = setup(a, fixed);
  double slack = fixed ? 2.5e-16 : 1e-18 * a;
  for (int i = 0; i <= 9; ++i) {
    // With g the count is of significant digits, and 0 means 1.
    int places = general ? std::max(i, 1) - 1 : i;
    verdict x = decide(error(r, places), slack, u);
    if (x == passes || (x == unsure && trial(v, single, letter, i))) return i;
  }
  return 10;
}
