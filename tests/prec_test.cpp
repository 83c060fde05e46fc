#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "valueio/valueio.h"

namespace {

int decimals(double v, const char* conv) {
  return prec(&v, conv);
}
int decimals(float v, const char* conv) {
  return prec(&v, conv);
}

TEST(Prec, FewestDecimalsThatReadBack) {
  EXPECT_EQ(decimals(0.245, "lf"), 3);
  EXPECT_EQ(decimals(0.1, "lf"), 1);
  EXPECT_EQ(decimals(1.0 / 3, "lf"), 9);  // 0.333333333 is within 1e-9
  EXPECT_EQ(decimals(1e-10, "lf"), 0);    // so is 0
  EXPECT_EQ(decimals(2.0, "lf"), 0);
  EXPECT_EQ(decimals(12345.6789, "lf"), 4);
  EXPECT_EQ(decimals(0.245, "le"), 2);  // 2.45e-01
  EXPECT_EQ(decimals(0.245, "lg"), 3);  // significant digits
  EXPECT_EQ(decimals(0.245, "Lf"), 3);
  EXPECT_EQ(decimals(0.245, "%8.1lf"), 3);  // only the letter counts
}

TEST(Prec, FloatsCompareAsFloats) {
  EXPECT_EQ(decimals(0.1f, "f"), 1);  // not 9: 0.1 reads back as the float
  EXPECT_EQ(decimals(1.0f / 3, "f"), 8);
  EXPECT_EQ(decimals(FLT_MAX, "f"), 0);
  // At a power of two the gap below is half the gap above.
  for (float p : {0x1p45f, 0x1p46f}) {
    EXPECT_EQ(decimals(p, "e"), 7) << p;
    EXPECT_EQ(decimals(p, "g"), 8) << p;
  }
}

TEST(Prec, TenWhenNoCountFits) {
  EXPECT_EQ(decimals(12345.678901234, "le"), 10);
  EXPECT_EQ(decimals(DBL_MAX, "le"), 10);  // 9 decimals overflow back
  EXPECT_EQ(decimals(DBL_MAX, "lf"), 0);   // all 309 digits read back exactly
  EXPECT_EQ(decimals(1e70 + 0.0, "lf"), 0);
}

TEST(Prec, NonFiniteNeedsNoDecimals) {
  EXPECT_EQ(decimals(double(INFINITY), "lf"), 0);
  EXPECT_EQ(decimals(-double(INFINITY), "le"), 0);
  EXPECT_EQ(decimals(double(NAN), "lg"), 0);
  EXPECT_EQ(decimals(NAN, "f"), 0);
}

}  // namespace
