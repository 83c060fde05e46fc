#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "soddy.h"

namespace {

// The result as the calculator shows it.
std::string shown(double a, double b, double c, int sign) {
  char s[400];
  std::snprintf(s, sizeof s, "%.7lf", soddy(a, b, c, std::int16_t(sign)));
  return s;
}

TEST(Soddy, OuterAndInnerDiameters) {
  EXPECT_EQ(shown(0.245, 0.249, 0.253, 1), "0.5366004");
  EXPECT_EQ(shown(0.245, 0.249, 0.253, -1), "0.0385147");
  EXPECT_EQ(shown(1, 2, 3, 1), "6.0000000");
  EXPECT_EQ(shown(1, 2, 3, -1), "0.2608696");
  EXPECT_EQ(shown(1, 1, 1, 1), "2.1547005");
  EXPECT_EQ(shown(1, 1, 1, -1), "0.1547005");
  EXPECT_EQ(shown(-1, -1, -1, 1), "2.1547005");
  EXPECT_EQ(shown(-1, -1, -1, -1), "0.1547005");
  EXPECT_EQ(shown(2, 3, 6, 1), "9.4749372");
  EXPECT_EQ(shown(2, 3, 6, -1), "0.4749372");
  EXPECT_EQ(shown(0, 1, 1, 1), "0.0000000");
  EXPECT_EQ(shown(0, 1, 1, -1), "0.0000000");
  EXPECT_EQ(shown(-1, 0.5, 0.5, 1), "0.3333333");
  EXPECT_EQ(shown(-1, 0.5, 0.5, -1), "0.3333333");
}

TEST(Soddy, ExtendedIntermediatesKeepTheResidue) {
  // As decimals the outer circle is a straight line; as doubles it is not.
  double outer = soddy(0.4, 0.4, 0.1, 1);
  EXPECT_GT(outer, 2.05e15);
  EXPECT_LT(outer, 2.07e15);
  EXPECT_EQ(shown(0.4, 0.4, 0.1, -1), "0.0333333");
}

TEST(Soddy, ZeroDenominatorShowsTheQuotient) {
  EXPECT_EQ(shown(4, 4, 1, 1), "inf");
  EXPECT_EQ(shown(4, 4, 1, -1), "0.3333333");
  EXPECT_EQ(shown(0, 0, 1, 1), "nan");
  EXPECT_EQ(shown(0, 0, 1, -1), "nan");
  EXPECT_EQ(shown(0, 0, 0, 1), "nan");
}

TEST(Soddy, NegativeRadicandIsReportedAndTakenAsZero) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(shown(-1, 1, 1, 1), "1.0000000");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sqrt: DOMAIN error\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(shown(-1, 1, 1, -1), "1.0000000");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sqrt: DOMAIN error\n");
}

TEST(Soddy, HugeAndTinyDiametersScaleExactly) {
  // Scaling by a power of two is exact, so these must match bit for bit.
  for (int e : {300, 250, -300, -280}) {
    SCOPED_TRACE(e);
    for (int sign : {1, -1}) {
      EXPECT_EQ(soddy(std::ldexp(1, e), std::ldexp(2, e), std::ldexp(3, e),
                      std::int16_t(sign)),
                std::ldexp(soddy(1, 2, 3, std::int16_t(sign)), e));
      EXPECT_EQ(soddy(std::ldexp(-1, e), std::ldexp(0.5, e), std::ldexp(0.5, e),
                      std::int16_t(sign)),
                std::ldexp(soddy(-1, 0.5, 0.5, std::int16_t(sign)), e));
    }
  }
  EXPECT_EQ(shown(1e80, 1e80, 1e80, 1).substr(0, 10), "2154700538");
  EXPECT_EQ(shown(1e80, 1e80, 1e80, 1).size(), 81u + 8);
  EXPECT_EQ(shown(1e80, 1e80, 1e80, -1).substr(0, 9), "154700538");
}

TEST(Soddy, NearTheRangeEndsNoScaleIsNeeded) {
  for (double d : {1e76, 1e-76}) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(soddy(d, d, d, 1) / d, 2.1547005383792515, 1e-15);
    EXPECT_NEAR(soddy(d, d, d, -1) / d, 0.1547005383792515, 1e-15);
  }
}

}  // namespace
