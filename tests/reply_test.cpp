// A reply's number as the library reads it, against the GNU C library's
// sscanf with "%n": whether it converts, what it stores, to the bit, and
// how many characters it takes, on a table of reply shapes and on random
// replies. Each table's results are pinned by their digest too, for the
// platforms whose sscanf is another.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "digest.h"
#include "digits.h"
#include "directive.h"
#include "readnumber.h"
#include "value.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

namespace {

template <class T>
struct outcome {
  bool got = false;
  T v{};
  std::size_t used = 0;

  bool operator==(const outcome& o) const {
    if (got != o.got) return false;
    if (!got) return true;
    if constexpr (std::is_floating_point_v<T>) {
      using bits =
          std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      return std::bit_cast<bits>(v) == std::bit_cast<bits>(o.v) &&
             used == o.used;
    } else {
      return v == o.v && used == o.used;
    }
  }
};

template <class T>
std::ostream& operator<<(std::ostream& os, const outcome<T>& o) {
  if (!o.got) return os << "nothing";
  if constexpr (std::is_floating_point_v<T>)
    return os << std::hexfloat << o.v << " from " << std::dec << o.used;
  else
    return os << o.v << " from " << o.used;
}

template <class T>
const char* format() {
  if constexpr (std::is_same_v<T, double>) return "%lf%n";
  if constexpr (std::is_same_v<T, float>) return "%f%n";
  if constexpr (std::is_same_v<T, std::int64_t>) return "%" SCNd64 "%n";
  return "%" SCNu64 "%n";
}

template <class T>
outcome<T> theirs(const std::string& s) {
  outcome<T> o;
  int n = 0;
  o.got = std::sscanf(s.c_str(), format<T>(), &o.v, &n) == 1;
  o.used = static_cast<std::size_t>(n);
  return o;
}

template <class T>
outcome<T> ours(const std::string& s) {
  outcome<T> o;
  if constexpr (std::is_floating_point_v<T>) {
    o.got = valueio::detail::readreal(s.c_str(), o.v, o.used);
  } else {
    std::uint64_t u = 0;
    o.got =
        valueio::detail::readinteger(s.c_str(), std::is_signed_v<T>, u, o.used);
    o.v = static_cast<T>(u);
  }
  return o;
}

using ::mix;
template <class T>
void mix(std::uint64_t& h, const outcome<T>& o) {
  mix(h, o.got, 1);
  if (!o.got) return;
  if constexpr (sizeof(T) == 4)
    mix(h, std::bit_cast<std::uint32_t>(o.v), 4);
  else
    mix(h, std::bit_cast<std::uint64_t>(o.v));
  mix(h, o.used);
}

// svin on a text of one line that a reply keeps whole: a real's value as
// the reply's reader takes it.
template <class T>
outcome<T> given(const std::string& s) {
  outcome<T> o;
  o.got = svin(s.c_str(), &o.v, std::is_same_v<T, float> ? "f" : "lf", 0,
               &o.used) == 1;
  return o;
}

template <class T>
void agree(const std::string& s, std::uint64_t& h, const char* conv) {
  outcome<T> got = ours<T>(s);
  mix(h, got);
  if (reference) {
    EXPECT_EQ(got, theirs<T>(s)) << '"' << s << "\" " << conv;
  }
  if constexpr (std::is_floating_point_v<T>) {
    if (s.find('\n') == std::string::npos && s.size() < 1000) {
      EXPECT_EQ(given<T>(s), got) << '"' << s << "\" svin " << conv;
    }
  }
}

// Each shape read by all four conversions.
void agree(const std::string& s, std::uint64_t& h) {
  agree<double>(s, h, "%lf");
  agree<float>(s, h, "%f");
  agree<std::int64_t>(s, h, "%ld");
  agree<std::uint64_t>(s, h, "%lu");
}

// A double's text by a directive, from the library's own printer.
std::string text(const char* directive, double d) {
  char num[valueio::detail::numsize + 64];
  return std::string(
      num,
      valueio::detail::formatted(
          num, valueio::detail::directiveof(directive + 1),
          valueio::detail::kind::f64,
          valueio::detail::numberof(&d, valueio::detail::kind::f64), false));
}

TEST(Reply, ShapesReadAsTheCLibraryReadsThem) {
  const char* const shapes[] = {
      // white space, signs, nothing
      "", " ", " \t\v\f\r", "  0.3 mm", "+", "-", "--1", "+-1", "-+1", "+0",
      "-0", "00012", "1,5", "x1",
      // partial numbers and what they take
      "1e", "1e+", "1e-", "1E5", "1e+5x", "1e5e3", "1..5", "1.5.3", ".", "-.",
      ".5", "5.", "-.5e-3", ".e5", "1.e2",
      // hexadecimal
      "0x", "0X", "-0x", "0x1p", "0x1p+", "0x1P-2", "0x.8", "0x.", "0x.p1",
      "0xg", "0x1.8p3", "-0x1.8p3", "0xABCDEFp-24", "0x1e", "0x1e+1", "0x10",
      "0x1p-1074", "0x1p-1075", "0x1.8p-1075", "0x1p1023", "0x1p1024",
      "0x1.fffffffffffff8p1023", "0x1.00000000000008p0",
      "0x1.00000000000008000000001p0", "0x1.000002p0", "0x1.000001p0",
      "0x00000000000000000000001p0", "0x1.fffffep127", "0x1.ffffffp127",
      "0x1p-149", "0x1p-150", "0x1.8p-150",
      // infinities and not-a-number
      "inf", "INF", "-inf", "+Inf", "infinity", "-Infinity", "infinit", "infx",
      "infinityx", "in", "i", "nan", "NaN", "-nan", "+nan", "nan(123)", "na",
      "n", "nanx",
      // rounding at the edges of each format
      "0.1", "0.245", "1e23", "9007199254740993",
      "9007199254740993.0000000000000000000001", "9007199254740992.5",
      "4.9406564584124654e-324", "2.4703282292062327e-324",
      "2.4703282292062328e-324", "2.2250738585072011e-308",
      "2.2250738585072014e-308", "1.7976931348623157e308",
      "1.7976931348623158e308", "1.7976931348623159e308", "1e400", "1e-400",
      "1e99999999999999999999", "1e-99999999999999999999", "3.4028235e38",
      "3.4028236e38", "3.40282357e38", "1e-45", "1.4e-45", "7.0064923e-46",
      "7.0064924e-46", "1.17549435e-38", "0.000000000000000000000000001",
      "123456789012345678901234567890", "1.00000005960464477539062499999",
      "1.000000059604644775390625", "1.00000005960464477539062500001",
      // integers past their ends
      "18446744073709551615", "18446744073709551616", "99999999999999999999999",
      "-1", "-9223372036854775808", "-9223372036854775809",
      "9223372036854775807", "9223372036854775808", "-18446744073709551615",
      "-18446744073709551616"};
  std::uint64_t h = unmixed;
  for (const char* s : shapes) agree(s, h);
  // Many digits: the halfway point between two doubles, and one digit
  // either side of it, at 800 digits and beyond.
  std::string half = "9007199254740993";
  agree(half + "." + std::string(790, '0'), h);
  agree(half + "." + std::string(790, '0') + "1", h);
  agree(half + "." + std::string(1000, '0') + "1", h);
  agree("0." + std::string(340, '0') + "1", h);
  agree("0." + std::string(320, '0') + "24703282292062327208828439643411", h);
  agree(std::string(400, '9'), h);
  agree(std::string(1000, '1') + "e-1000", h);
  EXPECT_EQ(h, 0x9a231d5568d39d97u);
}

// Random texts of the characters that numbers are made of, and random
// reals written as decimals and in hexadecimal.
// A subnormal is rounded once, to nearest, a double as well as a float:
// glibc 2.36's sscanf drops the sticky bits within a hexadecimal text's
// last digit there, and reads each of these a unit low.
template <class T, class B>
void roundsonce(const char* text, T want) {
  T v = 0;
  std::size_t used = 0;
  EXPECT_TRUE(valueio::detail::readreal(text, v, used)) << text;
  EXPECT_EQ(std::bit_cast<B>(v), std::bit_cast<B>(want)) << text;
}

TEST(Reply, SubnormalHexRepliesRoundOnce) {
  roundsonce<float, std::uint32_t>("0x1.000003p-127", 0x1.000004p-127f);
  roundsonce<float, std::uint32_t>("0x.00000000000000000000000000000002000006",
                                   0x1.000004p-127f);
  roundsonce<float, std::uint32_t>("0x1.000002p-127", 0x1p-127f);  // to even
  roundsonce<float, std::uint32_t>("0x1.000006p-127", 0x1.000008p-127f);
  roundsonce<double, std::uint64_t>("0x241a.b289a17dfbp-1036",
                                    0x0.906aca2685f7fp-1022);
  roundsonce<double, std::uint64_t>("-0x28cbb87dfc6d1b.p-1076",
                                    -0x0.a32ee1f7f1b47p-1022);
}

TEST(Reply, RandomRepliesReadAsTheCLibraryReadsThem) {
  std::mt19937_64 rng(22);
  std::uint64_t h = unmixed;
  const std::string alphabet = "0123456789.eEpPxX+-naifINFty \t";
  for (int i = 0; i < 100000; ++i) {
    std::string s;
    for (std::size_t n = rng() % 24; n > 0; --n)
      s += alphabet[rng() % alphabet.size()];
    agree(s, h);
  }
  for (int i = 0; i < 100000; ++i) {
    double d = std::bit_cast<double>(rng());
    const char* f[] = {"%.17g", "%.9g", "%a", "%.3e", "%.25g"};
    agree(text(f[i % 5], d), h);
    float single = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    // Widened as the library widens it: some FPUs (RISC-V's) drop a NaN's
    // sign on the way.
    agree(text("%.9g", valueio::detail::realof(&single, true)), h);
  }
  EXPECT_EQ(h, 0xdec9350633e14a68u);
}

}  // namespace
