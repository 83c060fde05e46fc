// A program that links the library and sets a locale with a decimal comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") ||
        std::string(std::localeconv()->decimal_point) != ",")
      GTEST_SKIP() << "de_DE.UTF-8 is not available (LOCPATH)";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

std::string pr(double v, const char* conv) {
  return written([&](std::FILE* out) { fvpr(out, "x", &v, conv); });
}

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
  EXPECT_EQ(pr(0.245, "lf"), "x = 0.245");
  EXPECT_EQ(pr(0.245, "%8.3lf"), "x =    0.245");
  EXPECT_EQ(pr(1234567.891, "lf"), "x = 1,234,567.891");
  EXPECT_EQ(pr(12345.678, "%'.2le"), "x = 12.345678 E3");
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
  pr(0.5, "lf");
  char s[8];
  std::snprintf(s, sizeof s, "%.1f", 0.5);
  EXPECT_STREQ(s, "0,5");
  // And after a prompt, which reads and scans as well.
  double v = 0;
  std::FILE* in = reading("0.3\n");
  written([&](std::FILE* out) { fvin(in, out, "D", &v, "lf", 0.245, ""); });
  std::fclose(in);
  std::snprintf(s, sizeof s, "%.1f", 0.5);
  EXPECT_STREQ(s, "0,5");
}

}  // namespace
