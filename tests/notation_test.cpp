#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "decade.h"
#include "streams.h"
#include "valueio/valueio.h"

namespace {

struct row {
  double value;
  const char* conv;
  const char* text;
};

const row doubles[] = {
    {12345.678, "le", "12.345678 E3"},
    {-0.00012, "le", "-120 E-6"},
    {123000, "le", "123 E3"},
    {1234567, "le", "1.234567 E6"},
    {0.0000000047, "le", "4.7 E-9"},
    {6.02214076e23, "le", "602.214076 E21"},
    {std::nextafter(1000.0, 0.0), "le", "1,000 E0"},
    {1.5, "lE", "1.5 E0"},
    {2e10, "lg", "20 E9"},
    {12345, "lg", "12,345"},  // no exponent shown: grouped only
    {1.5, "lf", "1.5"},
    {1e-300, "le", "1 E-300"},
    {DBL_MAX, "le", "179.769313486 E306"},
    // 10^213 correctly rounded scales it to a hair under 1000
    {0x1.50a6110d6a9b7p-698, "le", "1,000 E-213"},
    // exact, with log10 exactly 21: 10^-21 rounded takes it below 1, and
    // the steps by 1000 carry it up to 999.999..., which rounds to 1,000
    {1e21, "le", "1,000 E18"},
};

const row floats[] = {
    {0.5f, "e", "500 E-3"},
    {-0.00012f, "e", "-119.99999 E-6"},
    {12345.678f, "e", "12.345677 E3"},
    {FLT_MIN / 4, "e", "2.938736 E-39"},
    // the mantissa stepped in single precision, where f prints 0.806
    {0.806f, "e", "805.9999 E-3"},
    {0.806f, "f", "0.806"},
};

TEST(Engineering, ExponentsInStepsOfThree) {
  for (const row& r : doubles) EXPECT_EQ(printed(r.value, r.conv), r.text);
}

TEST(Engineering, FloatsStayInSinglePrecision) {
  for (const row& r : floats)
    EXPECT_EQ(printed(static_cast<float>(r.value), r.conv), r.text);
}

// The default is handed over as a double for both kinds, yet a float's row must show the float's
// text. Only the conversion tells fvin which kind is meant.
TEST(Engineering, DefaultsInPromptsShowTheSame) {
  std::vector<row> rows(std::begin(doubles), std::end(doubles));
  rows.insert(rows.end(), std::begin(floats), std::end(floats));
  for (const row& r : rows) {
    double v = 0;  // room for either kind
    std::FILE* in = reading("\n");
    EXPECT_EQ(written([&](std::FILE* out) {
                fvin(in, out, "L", &v, r.conv, r.value, "");
              }),
              std::string("L [") + r.text + "] ? ");
    std::fclose(in);
  }
}

// An e anywhere in the text after the number is enough: the one in "metre" or "deg" turns a plain
// "lf" into exponent notation.
TEST(Engineering, TheRestFollowsAndItsEStartsTheRewrite) {
  EXPECT_EQ(printed(1.5, "lf metre"), "1.5 E0 metre");
  EXPECT_EQ(printed(2.0, "lf deg\n"), "2 E0 deg\n");
  EXPECT_EQ(printed(1234.5, "%10.4le"), "1.2345 E3");  // width and precision go
  // Two decimals would have given 1.23; the rewrite takes its digits from the value, so 1.2345
  // comes back whole.
  EXPECT_EQ(printed(1234.5, "%.2le m"), "1.2345 E3 m");
  EXPECT_EQ(printed(1234.5, "x=%le"), "x=1.2345 E3");
  EXPECT_EQ(printed(1234.5, "%lf Hertz"), "1.2345 E3 Hertz");
}

// The e that starts the rewrite may be a hexadecimal digit.
TEST(Engineering, HexadecimalTextsTurnWhereAnEShows) {
  EXPECT_EQ(printed(1.875, "%la g"), "1.875 E0 g");  // 0x1.ep+0
  EXPECT_EQ(printed(1.5, "%la g"), "0x1.8p+0 g");
  EXPECT_EQ(printed(1.5, "%la deg"), "1.5 E0 deg");
  EXPECT_EQ(printed(1.875, "%.0la f"), "0x2p+0 f");  // one digit, never e
}

TEST(Engineering, ZeroAndNonFinite) {
  EXPECT_EQ(printed(0.0, "le"), "0 E0");
  // The sign of a negative zero is dropped in this notation.
  EXPECT_EQ(printed(-0.0, "le m"), "0 E0 m");
  EXPECT_EQ(printed(0.0f, "e"), "0 E0");
  EXPECT_EQ(printed(double(INFINITY), "le"), "inf");
  // The e of "metre" asks for the rewrite, but a value that is not finite has no exponent to show
  // and keeps its plain text.
  EXPECT_EQ(printed(-double(INFINITY), "lf metre"), "-inf metre");
  EXPECT_EQ(printed(double(NAN), "le"), "nan");
  EXPECT_EQ(printed(double(INFINITY), "lE"), "INF");
  EXPECT_EQ(printed(-NAN, "E"), "-NAN");
  EXPECT_EQ(printed(-NAN, "%G"), "-NAN");  // a float's NaN keeps its sign
  EXPECT_EQ(printed(-double(NAN), "%le"), "-nan");
}

TEST(Engineering, SubnormalsGetTheirOwnExponent) {
  std::string tiny = printed(5e-324, "le");
  EXPECT_EQ(tiny.substr(0, 4), "4.94");
  EXPECT_EQ(tiny.substr(tiny.size() - 6), " E-324");
  // The value is about 2.5e-320. Rounding -320 down to a multiple of three gives -321, which
  // leaves 24.99 and more before the E.
  EXPECT_EQ(printed(2.5e-320, "le"),
            "24.99972168 E-321");  // 5060 steps of 5e-324
}

TEST(Grouping, IntegerDigitsInThrees) {
  EXPECT_EQ(printed(std::int32_t{1234567}, "ld"), "1,234,567");
  EXPECT_EQ(printed(std::int32_t{-1234567}, "ld"), "-1,234,567");
  EXPECT_EQ(printed(std::int32_t{123456}, "ld"), "123,456");
  EXPECT_EQ(printed(std::int16_t{123}, "d"), "123");
  EXPECT_EQ(printed(std::int16_t{-123}, "d"), "-123");
  EXPECT_EQ(printed(std::int16_t{-32768}, "d"), "-32,768");
  EXPECT_EQ(printed(std::uint16_t{65535}, "u"), "65,535");
  EXPECT_EQ(printed(std::uint32_t{4294967295u}, "lu"), "4,294,967,295");
  EXPECT_EQ(printed(-1234.5, "lf"), "-1,234.5");
  EXPECT_EQ(printed(1234567.891, "lf"), "1,234,567.891");
  EXPECT_EQ(printed(0.245, "lf"), "0.245");
  // The width is met before the commas go in: four spaces and 1234 fill 8 places, and the comma
  // makes 9. Padding zeros count as digits and are grouped, padding spaces are not.
  EXPECT_EQ(printed(std::int32_t{1234}, "%8ld"), "    1,234");
  EXPECT_EQ(printed(std::int32_t{1234}, "%08ld"), "00,001,234");
  EXPECT_EQ(printed(std::int32_t{1234}, "%-8ld"), "1,234    ");
  EXPECT_EQ(printed(std::int32_t{1234}, "%+ld"), "+1,234");
  EXPECT_EQ(printed(1234.5f, "f"), "1,234.5");
  EXPECT_EQ(printed(std::int16_t{1234}, "d m 1234"),
            "1,234 m 1234");  // not the rest
}

TEST(Grouping, OnlyKindsFourToNine) {
  EXPECT_EQ(printed("1234567", "s"), "1234567");
  EXPECT_EQ(printed(std::uint8_t{255}, "hu"), "255");
  // a precision's zeros too: an 8-bit kind never groups, a 16-bit one does
  EXPECT_EQ(printed(std::int8_t{100}, "%.6hd"), "000100");
  EXPECT_EQ(printed(std::int16_t{100}, "%.6d"), "000,100");
  EXPECT_EQ(printed(char{'7'}, "c"), "7");
}

TEST(Grouping, WholeNumbersStayWhole) {
  EXPECT_EQ(printed(1e20, "lf"), "100,000,000,000,000,000,000");
  std::string max = printed(DBL_MAX, "lf");
  // DBL_MAX has 309 integer digits, and (309 - 1) / 3 = 102 commas go between them.
  EXPECT_EQ(max.size(), 309u + 102);
  EXPECT_EQ(max.substr(0, 8), "179,769,");
  // One for the sign, and 11 for the point with its ten decimals.
  EXPECT_EQ(printed(-DBL_MAX, "%.10lf").size(), 1 + 309 + 102 + 11u);
}

// The standard library's own grouping, as an independent formulation.
struct commas : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // A character of value 3, not the digit: the size of a group. The last size given repeats for
  // all digits further left.
  std::string do_grouping() const override { return "\3"; }
};

template <class T>
std::string grouped(T v, int decimals = -1) {
  std::ostringstream s;
  // The locale owns the facet and deletes it, so the new needs no delete here.
  s.imbue(std::locale(std::locale::classic(), new commas));
  if (decimals >= 0) s << std::fixed << std::setprecision(decimals);
  // The plus promotes small integer types to int, so that none could print as a character.
  s << +v;
  return s.str();
}

TEST(Grouping, AgreesWithTheStandardLibrary) {
  std::mt19937_64 rng(20261222);
  for (int i = 0; i < 2000; ++i) {
    std::uint64_t r = rng();
    int bits = 1 + static_cast<int>(rng() % 32);
    auto s16 = static_cast<std::int16_t>(r >> (rng() % 16));
    auto u16 = static_cast<std::uint16_t>(r >> (rng() % 16));
    // Keeps the top bits of r, a number below 2^bits, so that short numbers are drawn as readily
    // as long ones. With fewer than 32 bits it is never negative.
    auto s32 = static_cast<std::int32_t>(r >> (64 - bits));
    auto u32 = static_cast<std::uint32_t>(r >> (64 - bits));
    ASSERT_EQ(printed(s16, "d"), grouped(s16));
    ASSERT_EQ(printed(u16, "u"), grouped(u16));
    ASSERT_EQ(printed(s32, "ld"), grouped(s32));
    ASSERT_EQ(printed(-s32 / 2, "ld"), grouped(-s32 / 2));
    ASSERT_EQ(printed(u32, "lu"), grouped(u32));
    // Shifting by 11 leaves 53 bits, which a double holds exactly, and ldexp only moves the
    // exponent. The sign comes from bit 0, which the shift discarded.
    double real = std::ldexp(static_cast<double>(r >> 11),
                             -static_cast<int>(rng() % 60)) *
                  (r & 1 ? -1 : 1);
    int d = static_cast<int>(rng() % 6);
    char conv[8];
    std::snprintf(conv, sizeof conv, "%%.%dlf", d);
    ASSERT_EQ(printed(real, conv), grouped(real, d)) << real;
  }
}

TEST(Grouping, DefaultsInPromptsToo) {
  std::int32_t v = 0;
  std::FILE* in = reading("\n");
  EXPECT_EQ(written([&](std::FILE* out) {
              fvin(in, out, "Count", &v, "ld", 1234567, "");
            }),
            "Count [1,234,567] ? ");
  std::fclose(in);
}

// The engineering exponent comes from floor(log10(a)) as the GNU C library
// gives it on x86-64, without the logarithm: near a power of ten, where
// log10 rounds to the integer from a little below it, every double within
// 6,000 units of ten(x) on either side, and every 61st out to 1e-10 of it;
// then random doubles of every magnitude.
#if defined(__GLIBC__) && defined(__x86_64__)
// The thresholds behind it, rebuilt from the C library's log10: for each
// power of ten, the least double whose logarithm's floor reaches it. Where
// one differs, the failure gives the table of units below ten(x) as the
// source holds it, to take its place.
TEST(Logarithm, ThresholdsAreTheCLibrarys) {
  // The bits of positive doubles, read as integers, are in the order of the doubles, so adding one
  // gives the next double.
  auto floorlog = [](std::int64_t bits) {
    return std::floor(std::log10(std::bit_cast<double>(bits)));
  };
  std::string table;
  int wrong = 0;
  for (int x = -323; x <= 308; ++x) {
    std::int64_t t = std::bit_cast<std::int64_t>(valueio::detail::ten(x));
    // Start at ten(x), climb until the floor reaches x, then go down while the double below still
    // reaches it. What remains is the least such double near the power.
    std::int64_t b = t;
    while (floorlog(b) < x) ++b;
    while (floorlog(b - 1) >= x) --b;
    table += std::to_string(t - b) + (x < 308 ? ", " : "");
    wrong += std::bit_cast<std::int64_t>(valueio::detail::logthreshold(x)) != b;
  }
  EXPECT_EQ(wrong, 0) << "below[632] = {" << table << "};";
}

TEST(Logarithm, FloorIsTheCLibrarysAroundEveryPowerOfTen) {
  std::size_t wrong = 0;
  for (int x = -323; x <= 308; ++x) {
    double t = valueio::detail::ten(x);
    std::int64_t b = std::bit_cast<std::int64_t>(t);
    // About 450,359 units, as one unit of a normal double is at most 2^-52 of its value.
    std::int64_t window = static_cast<std::int64_t>(1e-10 / 0x1p-52);
    for (std::int64_t i = -window; i <= window;
         i += (i >= -6000 && i < 6000) ? 1 : 61) {
      double a = std::bit_cast<double>(b + i);
      // Near the smallest powers b + i reaches zero or below, whose bits are no positive double.
      // The negated test also skips NaN.
      if (!(a > 0) || !std::isfinite(a)) continue;
      int want = static_cast<int>(std::floor(std::log10(a)));
      // Every mismatch is counted, but only the first nine are reported.
      if (valueio::detail::logarithm(a) != want && ++wrong < 10)
        ADD_FAILURE() << std::hexfloat << a << ": "
                      << valueio::detail::logarithm(a) << " instead of "
                      << want;
    }
  }
  std::mt19937_64 rng(10);
  for (int i = 0; i < 1000000; ++i) {
    // Random bits make every exponent equally likely, so tiny and huge values are drawn alike;
    // fabs clears the sign.
    double a = std::fabs(std::bit_cast<double>(rng()));
    if (!(a > 0) || !std::isfinite(a)) continue;
    if (valueio::detail::logarithm(a) !=
            static_cast<int>(std::floor(std::log10(a))) &&
        ++wrong < 10)
      ADD_FAILURE() << std::hexfloat << a;
  }
  EXPECT_EQ(wrong, 0u);
}
#endif

}  // namespace
