#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
  struct {
    double a, b, c;
    const char *outer, *inner;
  } rows[] = {
      {0.245, 0.249, 0.253, "0.5366004", "0.0385147"},
      {1, 2, 3, "6.0000000", "0.2608696"},
      {1, 1, 1, "2.1547005", "0.1547005"},
      {-1, -1, -1, "2.1547005", "0.1547005"},
      {2, 3, 6, "9.4749372", "0.4749372"},
      {0, 1, 1, "0.0000000", "0.0000000"},
      {-1, 0.5, 0.5, "0.3333333", "0.3333333"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(shown(r.a, r.b, r.c, 1), r.outer)
        << r.a << " " << r.b << " " << r.c;
    EXPECT_EQ(shown(r.a, r.b, r.c, -1), r.inner)
        << r.a << " " << r.b << " " << r.c;
  }
}

TEST(Soddy, ExtendedIntermediatesKeepTheResidue) {
  // As decimals the outer circle of each is a straight line (t, t and t / 4,
  // or x^2, y^2 and (xy / (x + y))^2). As doubles it mostly is not, and the
  // outer denominator is a residue that only the 64-bit significand keeps;
  // but 0.4 is exactly four times 0.1 as doubles too, so for 0.4, 0.4, 0.1
  // the line is exact and what is printed comes from the 64-bit roundings.
  // The bytes are those of x86's own long double.
  struct {
    const char *a, *b, *c, *outer, *inner;
  } rows[] = {
      {"0.4", "0.4", "0.1", "2060369320623754.7500000", "0.0333333"},
      {"0.1", "0.4", "0.4", "2056779827033818.0000000", "0.0333333"},
      {"0.3", "0.3", "0.075", "759240990838655.2500000", "0.0250000"},
      {"0.7", "0.7", "0.175", "2760572956929483.0000000", "0.0583333"},
      {"1.1", "1.1", "0.275", "2678077700927947.0000000", "0.0916667"},
      {"2.2", "2.2", "0.55", "5356155401855894.0000000", "0.1833333"},
      {"0.12", "0.12", "0.03", "594423753088486.7500000", "0.0100000"},
      {"3.3", "3.3", "0.825", "9537877557793796.0000000", "0.2750000"},
      {"0.6", "0.6", "0.15", "1518481981677310.5000000", "0.0500000"},
      {"0.9", "0.9", "0.225", "9086267857928556.0000000", "0.0750000"},
      {"1.3", "1.3", "0.325", "17590059344591966.0000000", "0.1083333"},
      {"0.04", "0.04", "0.01", "129601824572751.8437500", "0.0033333"},
      {"4", "9", "1.44", "116733302341443248.0000000", "0.4736842"},
      {"1", "2.25", "0.36", "29183325585360812.0000000", "0.1184211"},
      {"0.01", "0.0225", "0.0036", "30785648701202.5156250", "0.0011842"},
      {"0.16", "0.01", "0.0064", "71323057204402.9062500", "0.0019048"},
      {"1e-5", "1e-5", "2.5e-6", "792281625142.6435547", "0.0000008"},
      {"1e5", "1e5", "2.5e4", "inf", "8333.3333333"},
      {"0.49", "0.09", "0.0441", "294060756901566.1875000", "0.0139557"},
      {"0.81", "0.01", "0.0081", "74622944349970.4843750", "0.0022253"},
      {"2.89", "0.09", "0.0729", "4.9224223", "0.0197815"},
      {"0.1", "0.1", "0.025", "515092330155938.6875000", "0.0083333"},
      {"0.2", "0.2", "0.05", "1030184660311877.3750000", "0.0166667"},
      {"0.45", "0.45", "0.1125", "4543133928964278.0000000", "0.0375000"},
      {"5.7", "5.7", "1.425", "12831309627563452.0000000", "0.4750000"},
      {"0.33", "0.33", "0.0825", "1185904547006977.2500000", "0.0275000"},
      {"123.4", "123.4", "30.85", "279848811476634112.0000000", "10.2833333"},
      {"7e-3", "7e-3", "1.75e-3", "15783402714974.7949219", "0.0005833"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.a) + " " + r.b + " " + r.c);
    double a = std::strtod(r.a, nullptr), b = std::strtod(r.b, nullptr),
           c = std::strtod(r.c, nullptr);
    EXPECT_EQ(shown(a, b, c, 1), r.outer);
    EXPECT_EQ(shown(a, b, c, -1), r.inner);
  }
}

TEST(Soddy, ZeroDenominatorShowsTheQuotient) {
  EXPECT_EQ(shown(4, 4, 1, 1), "inf");
  EXPECT_EQ(shown(4, 4, 1, -1), "0.3333333");
  EXPECT_EQ(shown(0, 0, 1, 1), "nan");
  EXPECT_EQ(shown(0, 0, 1, -1), "nan");
  EXPECT_EQ(shown(0, 0, 0, 1), "nan");
}

TEST(Soddy, NegativeRadicandIsReportedAndTakenAsZero) {
  for (int sign : {1, -1}) {
    bool domain = false;
    EXPECT_EQ(soddy(-1, 1, 1, std::int16_t(sign), &domain), 1.0);
    EXPECT_TRUE(domain);
  }
  bool domain = false;
  soddy(1, 2, 3, 1, &domain);
  EXPECT_FALSE(domain);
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

TEST(Soddy, ScalingNeverChangesWhatTheStepsGive) {
  // M overflows here, and a scale that brings it back would take -1e-200
  // below the doubles: the steps themselves report the mixed signs and
  // give |P / G|.
  for (int sign : {1, -1}) {
    bool domain = false;
    double d = soddy(1e300, -1e-200, 1e100, std::int16_t(sign), &domain);
    EXPECT_TRUE(domain);
    EXPECT_NEAR(d / 1e-200, 1, 1e-15);
  }
  // Up to the top of the range.
  EXPECT_NEAR(soddy(1e300, 1e300, 1e300, 1) / 1e300, 2.1547005383792515, 1e-15);
  EXPECT_NEAR(soddy(1e300, 1e300, 1e300, -1) / 1e300, 0.1547005383792515,
              1e-15);
  EXPECT_EQ(soddy(DBL_MAX, DBL_MAX, DBL_MAX, 1), INFINITY);
  EXPECT_NEAR(soddy(DBL_MAX, DBL_MAX, DBL_MAX, -1) / DBL_MAX,
              0.1547005383792515, 1e-15);
}

TEST(Soddy, MixedExtremesGiveWhatTheStepsGive) {
  // A huge circle beside two that are subnormal doubles: no scaling, and
  // the inner circle comes out subnormal itself.
  EXPECT_EQ(soddy(1e301, 1e-316, 1e-316, 1), 0x1.ec7d45da35e31p-998);
  EXPECT_EQ(soddy(1e301, 1e-316, 1e-316, -1), 0x0.00000004d35d8p-1022);
}

// Two huge circles beside a tiny one: scaling M back into the doubles would
// take the tiny diameter below them, so none is scaled, M overflows, and
// the root's infinity leaves a zero with the denominator's sign. Where
// scaling is exact, the inner and outer diameters come out near the tiny
// one.
TEST(Soddy, HugeBesideTinyGiveWhatTheStepsGive) {
  struct {
    double a, b, c;
    int sign;
    double want;
    const char* text;
  } rows[] = {
      {0x1p996, 0x1p996, 0x1p-450, 1, -0.0, "-0.0000000"},
      {0x1p996, 0x1p996, 0x1p-450, -1, 0.0, "0.0000000"},
      {0x1p-450, 0x1p996, 0x1p996, 1, -0.0, "-0.0000000"},
      {0x1p1000, 0x1p1000, 0x1p-500, 1, -0.0, "-0.0000000"},
      {1e300, 1e300, 1e-140, 1, -0.0, "-0.0000000"},
      {-0x1p996, -0x1p996, -0x1p-450, 1, 0.0, "0.0000000"},
      {-0x1p996, -0x1p996, -0x1p-450, -1, -0.0, "-0.0000000"},
      {0x1p900, 0x1p900, 0x1p-400, 1, 0x1p-400, "0.0000000"},  // scaled
      {0x1p900, 0x1p900, 0x1p-400, -1, 0x1p-400, "0.0000000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << r.a << " " << r.b << " " << r.c << " " << r.sign);
    double d = soddy(r.a, r.b, r.c, std::int16_t(r.sign));
    EXPECT_EQ(d, r.want);
    EXPECT_EQ(std::signbit(d), std::signbit(r.want));
    EXPECT_EQ(shown(r.a, r.b, r.c, r.sign), r.text);
  }
}

TEST(Soddy, NearTheRangeEndsNoScaleIsNeeded) {
  for (double d : {1e76, 1e-76}) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(soddy(d, d, d, 1) / d, 2.1547005383792515, 1e-15);
    EXPECT_NEAR(soddy(d, d, d, -1) / d, 0.1547005383792515, 1e-15);
  }
}

}  // namespace
