// A program that links the library and sets a locale of its own: one with a
// decimal comma, or one whose capital of "i" is not "I".
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

// Sets locale for the test, or skips it where a cross build's machine
// lacks it; a native build has the locales compiled for it (LOCPATH).
void use(const char* locale, bool (*works)()) {
  bool set = std::setlocale(LC_ALL, locale) && works();
#ifdef LOCALES_REQUIRED
  ASSERT_TRUE(set) << locale << " is not available (LOCPATH)";
#else
  if (!set) GTEST_SKIP() << locale << " is not available (LOCPATH)";
#endif
}

// The locales' names: POSIX's, and the Windows C runtime's.
#ifdef _WIN32
const char* const comma = "German_Germany.1252";
const char* const turkish = "Turkish_Turkey.1254";
#else
const char* const comma = "de_DE.UTF-8";
const char* const turkish = "tr_TR.ISO-8859-9";
#endif

class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    use(comma,
        [] { return std::string(std::localeconv()->decimal_point) == ","; });
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

class TurkishLocale : public testing::Test {
 protected:
  void SetUp() override {
    // Asked at run time: the compiler folds toupper('i') to 'I'.
    use(turkish, [] {
      volatile int i = 'i';
      return std::toupper(i) == 0xdd;
    });
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
  EXPECT_EQ(printed("x", 0.245, "lf"), "x = 0.245");
  EXPECT_EQ(printed("x", 0.245, "%8.3lf"), "x =    0.245");
  EXPECT_EQ(printed("x", 1234567.891, "lf"), "x = 1,234,567.891");
  EXPECT_EQ(printed("x", 12345.678, "%'.2le"), "x = 12.345678 E3");
  double third = 1.0 / 3;
  EXPECT_EQ(prec(&third, "lf"), 9);

  double v = 0;
  std::FILE* in = reading("0.3\n");
  EXPECT_EQ(written([&](std::FILE* out) {
              fvin(in, out, "Diameter", &v, "lf", 0.245, "");
            }),
            "Diameter [0.245] ? ");
  std::fclose(in);
  EXPECT_EQ(v, 0.3);
}

TEST_F(CommaLocale, TheCallersLocaleStaysSet) {
  printed("x", 0.5, "lf");
  char s[8];
  std::snprintf(s, sizeof s, "%.1f", 0.5);
  EXPECT_STREQ(s, "0,5");
  // After a caller's own format, too.
  printed("x", 2.5, "%.3lf");
  std::snprintf(s, sizeof s, "%.1f", 2.5);
  EXPECT_STREQ(s, "2,5");
  // And after a prompt, which reads and scans as well.
  double v = 0;
  std::FILE* in = reading("0.3\n");
  written([&](std::FILE* out) { fvin(in, out, "D", &v, "lf", 0.245, ""); });
  std::fclose(in);
  std::snprintf(s, sizeof s, "%.1f", 0.5);
  EXPECT_STREQ(s, "0,5");
}

// Every capital letter a real's text can hold: E, F and G themselves, the
// exponent's E, INF and NAN, in automatic and caller's formats.
TEST_F(TurkishLocale, CapitalsAreThoseOfTheCLocale) {
  struct row {
    double v;
    const char* conv;
    const char* want;
  } rows[] = {
      {INFINITY, "lF", "x = INF"},
      {-INFINITY, "lE", "x = -INF"},
      {NAN, "lG", "x = NAN"},
      {-NAN, "%lF", "x = -NAN"},
      {INFINITY, "%8.3lE", "x =      INF"},
      {1e300, "lG", "x = 1 E300"},
      {1.5e-7, "lE", "x = 150 E-9"},
      {2.5e-7, "%lE", "x = 250 E-9"},
      {1234.5, "lF", "x = 1,234.5"},
      {1.5e20, "%lG", "x = 150 E18"},
  };
  for (const row& r : rows)
    EXPECT_EQ(printed("x", r.v, r.conv), r.want) << r.conv;
  EXPECT_EQ(printed("x", double(INFINITY), "%lA Grad"), "x = INF Grad");
  EXPECT_EQ(printed("x", static_cast<float>(NAN), "G"), "x = NAN");
  EXPECT_EQ(printed("x", static_cast<float>(-INFINITY), "E"), "x = -INF");
  EXPECT_EQ(printed("x", std::int32_t{255}, "%lX (d)"), "x = FF (d)");
}

}  // namespace
