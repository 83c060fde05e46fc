// The precision search and the automatic formats against the straightforward
// definition: every count tried with printf and read back with strtod.
//
// VALUEIO_DIFF_COUNT sets how many values each source gives (default 5,000);
// a larger run takes VALUEIO_DIFF_COUNT=2000000.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "automatic.h"
#include "decade.h"
#include "digits.h"
#include "realtext.h"
#include "streams.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

namespace {

// The definition itself, at full price.
int reference(double v, bool single, char letter) {
  char format[8], text[400];
  for (int i = 0; i <= 9; ++i) {
    std::snprintf(format, sizeof format, "%%.%d%s%c", i, single ? "" : "l",
                  letter);
    std::snprintf(text, sizeof text, format, v);
    double back = std::strtod(text, nullptr);
    double diff =
        single ? static_cast<float>(back) - static_cast<float>(v) : back - v;
    if (std::fabs(diff) < 1e-9) return i;
  }
  return 10;
}

std::size_t count() {
  const char* n = std::getenv("VALUEIO_DIFF_COUNT");
  return n ? std::strtoull(n, nullptr, 10) : 5000;
}

// The values: random bit patterns, short decimals, halfway cases, powers
// of ten and their neighbours, and values next to the 1e-9 threshold.
std::vector<double> samples(bool single) {
  std::mt19937_64 rng(single ? 8 : 9);
  std::vector<double> v;
  std::size_t n = count();
  auto pow10 = [](int k) { return std::pow(10.0, k); };
  for (std::size_t j = 0; j < n; ++j) {
    std::uint64_t r = rng();
    v.push_back(single ? std::bit_cast<float>(static_cast<std::uint32_t>(r))
                       : std::bit_cast<double>(r));
    int k = static_cast<int>(rng() % 13);
    double digits = static_cast<double>(rng() % 10000000);
    v.push_back(digits / pow10(k));
    int i = static_cast<int>(rng() % 10);
    v.push_back((digits + 0.5) / pow10(i));
    int e = static_cast<int>(rng() % 80) - 40;
    double p = pow10(e);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, INFINITY));
    double base = static_cast<double>(rng() % 100000) / pow10(i);
    double off = 1e-9 * (1 + (static_cast<double>(rng() % 2001) - 1000) * 1e-9);
    // one to three units of the tolerance away, and below 2^22 the same
    // with the gap between doubles near 2^-30
    double top = 0x1p22 - static_cast<double>(1 + rng() % 1000) / pow10(i);
    for (double n : {1.0, 2.0, 3.0})
      for (double b : {base, top}) {
        v.push_back(b + n * off);
        v.push_back(b - n * off);
      }
    double m = 1 + static_cast<double>(rng() >> 11) * 0x1p-53 * 999;
    v.push_back(m);  // an engineering mantissa
  }
  // Every power of ten of the range and its neighbours, where the decade
  // of a value is closest to coming out wrong.
  for (int e = -323; e <= 308; ++e) {
    double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)})
      v.push_back(x);
  }
  if (single)
    for (double& x : v) x = static_cast<float>(x);
  return v;
}

template <class T>
constexpr bool single = std::is_same_v<T, float>;

template <class T>
void compare(bool single) {
  std::size_t wrong = 0;
  for (double x : samples(single)) {
    if (!std::isfinite(x)) continue;
    T v = static_cast<T>(x);
    for (char letter : {'f', 'e', 'g', 'F', 'E', 'G'}) {
      char conv[3] = {'l', letter, '\0'};
      const char* c = single ? conv + 1 : conv;
      int want = reference(v, single, letter);
      int got = prec(&v, c);
      if (got != want && ++wrong <= 10)
        ADD_FAILURE() << c << " " << std::hexfloat << x << ": " << got
                      << " instead of " << want;
      if (letter == 'e' || letter == 'E') continue;  // its text is replaced
      // The automatic format prints what printf prints with those decimals.
      char format[8];
      std::snprintf(format, sizeof format, "%%.%d%s", want, c);
      std::string fast = printed(&v, c), slow = printed(&v, format);
      if (fast != slow && ++wrong <= 10)
        ADD_FAILURE() << c << " " << std::hexfloat << x << ": " << fast
                      << " instead of " << slow;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

// x in fixed (f) or general (g) notation with so many decimals or digits,
// by to_chars; by the C library's printf where the C++ library has no
// to_chars of a real (emscripten's libc++ 13), which is musl's, exact too.
void reference(char* to, std::size_t size, double x, char letter, int places) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  std::snprintf(to, size, letter == 'f' ? "%.*f" : "%.*g", places, x);
#else
  auto style =
      letter == 'f' ? std::chars_format::fixed : std::chars_format::general;
  *std::to_chars(to, to + size - 1, x, style, places).ptr = '\0';
#endif
}

// The fixed and the general notation made from a value's digits as a whole
// number against to_chars, for every count of decimals or digits the printer
// asks for: ties, values at the 64-bit edge of the scaled number, carries
// into a new digit, the general notation's switch between its two forms,
// subnormals, negative zero.
TEST(Differential, TextsMatchToChars) {
  std::mt19937_64 rng(11);
  std::vector<double> v = samples(false);
  for (double x : {0.125,
                   2.5,
                   0.5,
                   1.5,
                   -0.0,
                   5e-324,
                   0x1p-1022,
                   0x1p53,
                   0x1p53 - 1,
                   0x1p64,
                   0x1p64 - 2048,
                   1844674407.3709551615,
                   1.8446744073709552e9,
                   9.5,
                   99.5,
                   999999.5,
                   9999999999.5,
                   0.000099995,
                   0.0001,
                   0.00009999999,
                   1e-5,
                   1e19,
                   1e20,
                   9.999999999e18,
                   1e-19,
                   1e-20,
                   123456789012345678.0})
    v.push_back(x);
  for (std::size_t j = 0; j < count(); ++j) {
    // exact halves at some count of decimals
    double half = static_cast<double>(rng() % 100000000 * 2 + 1) /
                  std::ldexp(1.0, 1 + static_cast<int>(rng() % 30));
    v.push_back(half);
    v.push_back(-half);
    // halves of a large whole number's last kept digit
    double big = static_cast<double>(rng() % 1000000 * 10 + 5) *
                 std::pow(10.0, static_cast<int>(rng() % 14));
    v.push_back(big);
  }
  std::size_t wrong = 0;
  for (double x : v)
    for (char letter : {'f', 'g'})
      for (int places = 0; places <= 10 && !std::isnan(x); ++places) {
        // (to_chars spells a NaN as its library likes: libc++ as nan(snan))
        char fast[1100], slow[1100];
        *valueio::detail::realtext(fast, fast + sizeof fast, x, letter,
                                   places) = '\0';
        reference(slow, sizeof slow, x, letter, places);
        if (std::string(fast) != slow && ++wrong <= 10)
          ADD_FAILURE() << std::hexfloat << x << " " << letter << places << ": "
                        << fast << " instead of " << slow;
      }
  EXPECT_EQ(wrong, 0u);
}

// Plain integer texts, printed without printf, against a width of 1, which
// goes through it and changes nothing else.
template <class T>
void integers(const char* plain, const char* wide) {
  std::mt19937_64 rng(sizeof(T) * 2 + std::is_signed_v<T>);
  std::size_t wrong = 0;
  for (std::size_t j = 0; j < count(); ++j) {
    T v = static_cast<T>(rng() >> (rng() % 64));
    if (j < 2)
      v = j ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    std::string fast = printed(&v, plain), slow = printed(&v, wide);
    if (fast != slow && ++wrong <= 10)
      ADD_FAILURE() << plain << " " << +v << ": " << fast << " instead of "
                    << slow;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(Differential, IntegersMatchPrintf) {
  integers<std::int8_t>("hd", "%1hd");
  integers<std::uint8_t>("hhu", "%1hhu");
  integers<std::int16_t>("d", "%1d");
  integers<std::int16_t>("i", "%1i");
  integers<std::int16_t>("hhi l", "%1hhi l");
  integers<std::uint16_t>("u", "%1u");
  integers<std::int32_t>("ld", "%1ld");
  integers<std::int32_t>("Li", "%1li");
  integers<std::uint32_t>("lu", "%1lu");
  integers<std::uint32_t>("%lu", "%1lu");
}

// The engineering text against its steps taken one by one in the extended
// format: the decade from the logarithm, the scaling, then a step of 10 at a
// time until the exponent is a multiple of 3 and the mantissa at least 1.
template <class T>
T stored(valueio::ext m) {
  if constexpr (std::is_same_v<T, float>)
    return valueio::tofloat(m);
  else
    return valueio::todouble(m);
}

template <class T>
std::string steps(T v) {
  using valueio::extend;
  using valueio::detail::ten;
  if (v == 0 || !std::isfinite(v)) return printed(&v, single<T> ? "e" : "le");
  double a = std::fabs(static_cast<double>(v));
  int n = static_cast<int>(std::floor(std::log10(a)));
  T m = n >= -308
            ? stored<T>(extend(a) * extend(ten(-n)))
            : stored<T>(extend(a) * extend(ten(308)) * extend(ten(-n - 308)));
  while (std::abs(n) % 3 != 0 || m < 1) {
    m = stored<T>(extend(static_cast<double>(m)) * extend(10.0));
    --n;
  }
  if (v < 0) m = -m;
  char text[valueio::detail::numsize];
  int places = valueio::detail::decimals(m, single<T>, 'f');
  valueio::detail::realtext(text, text + sizeof text, m, 'f', places, true);
  return std::string(text) + " E" + std::to_string(n);
}

template <class T>
void engineering() {
  std::size_t wrong = 0;
  std::vector<double> v = samples(single<T>);
  // Where the decade and the logarithm part: near every power of ten, on
  // both sides of the 1e-10 within which the logarithm decides.
  for (int e = -307; e <= 308; ++e)
    for (double off : {1e-9, 1.1e-10, 0.9e-10, 1e-12, 1e-15})
      for (double side : {-1.0, 1.0})
        v.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr) *
                    (1 + side * off));
  for (double x : v) {
    T v = static_cast<T>(x);
    std::string want = steps(v), got = printed(&v, single<T> ? "e" : "le");
    if (got != want && ++wrong <= 10)
      ADD_FAILURE() << std::hexfloat << x << ": " << got << " instead of "
                    << want;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(Differential, EngineeringFollowsItsSteps) {
  engineering<double>();
  engineering<float>();
}

TEST(Differential, DoublesMatchTheDefinition) {
  compare<double>(false);
}
TEST(Differential, FloatsMatchTheDefinition) {
  compare<float>(true);
}

}  // namespace
