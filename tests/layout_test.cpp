// The picture's circles touch as their diameters say: each two given
// circles at the sum of their radii (the difference, for one that encloses
// the other), each Soddy circle touching all three, or, as a line, at a
// distance of each given circle's radius from its centre; and the two
// Soddy circles are two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "layout.h"
#include "soddy.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Whether x is y within a relative 1e-9 of size.
bool near(double x, double y, double size) {
  return std::abs(x - y) <= 1e-9 * size;
}

// That circle c and the given circle g touch: a line at a distance of g's
// radius from g's centre, a circle at the sum of the signed radii.
void touch(const disc& c, const disc& g, const char* what) {
  double rg = 1 / g.k;
  if (c.k == 0) {
    std::complex<double> n = c.w / std::abs(c.w);
    double off = std::real(std::conj(n) * (centre(g) - c.at));
    EXPECT_TRUE(near(std::abs(off), std::abs(rg), std::abs(rg)))
        << what << ": " << off << " from the line, radius " << rg;
    return;
  }
  double rc = 1 / c.k;
  double apart = std::abs(centre(c) - centre(g));
  EXPECT_TRUE(near(apart, std::abs(rc + rg), std::abs(rc) + std::abs(rg)))
      << what << ": centres " << apart << " apart, radii " << rc << ", " << rg;
}

TEST(Layout, TheCirclesTouch) {
  const double rows[][3] = {
      {0.245, 0.249, 0.253},  // the defaults
      {1, 2, 3},
      {1, 1, 1},
      {2, 3, 6},
      {1, 1, 1e-6},  // very unequal
      {1e-6, 1, 1000},
      {-3, 1, 1},  // the first encloses the others
      {1, -3, 2},
      {-1, 0.5, 0.5},  // an enclosing circle and two in a row inside it
      {-2, 1, 1},      // so too: both Soddy circles of one size
      {-10, 4, 6},
      {-1, -1, -1},  // the picture of 1, 1, 1
      {4, 4, 1},     // the outer circle is a line
      {0.4, 0.4, 0.1},
      {1e-300, 2e-300, 3e-300},
      {1e300, 2e300, 3e300},
      {1.7976931348623157e308, 1.7976931348623157e308, 1e308},
  };
  for (const auto& d : rows) {
    SCOPED_TRACE(testing::Message() << d[0] << ", " << d[1] << ", " << d[2]);
    layout l = arrange(d[0], d[1], d[2]);
    ASSERT_EQ(l.why, nullptr);
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) touch(l.given[i], l.given[j], "given");
    for (const disc& g : l.given) {
      touch(l.outer, g, "outer");
      touch(l.inner, g, "inner");
    }
    // Two circles, not one drawn twice.
    if (l.outer.k == l.inner.k && l.outer.k != 0)
      EXPECT_GT(std::abs(centre(l.outer) - centre(l.inner)),
                1e-6 / std::abs(l.outer.k));
    // The sizes are those of the diameters, relative to the first.
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(near(std::abs(l.given[0].k / l.given[i].k),
                       std::abs(d[i] / d[0]), std::abs(d[i] / d[0])));
    // The inner circle is the calculator's, whose diameter is the label.
    double in = soddy(d[0] / 4, d[1] / 4, d[2] / 4, -1) * 4 / std::abs(d[0]);
    EXPECT_TRUE(near(std::abs(l.given[0].k / l.inner.k), in, in));
    double out = soddy(d[0] / 4, d[1] / 4, d[2] / 4, 1) * 4 / std::abs(d[0]);
    if (l.outer.k != 0 && std::abs(l.outer.k) > 1e-6 * std::abs(l.given[0].k)) {
      EXPECT_TRUE(near(std::abs(l.given[0].k / l.outer.k), out, out));
    }
  }
}

TEST(Layout, NothingIsDrawnWhereNoCirclesTouch) {
  const double rows[]
                   [3] = {
                       {-1, 1, 1},  // the calculator's domain case
                       {-1, 2, 2},         {0, 1, 1},    {0, 0, 0},
                       {inf, 1, 1},        {1, -inf, 1}, {nan, 1, 1},
                       {1e-300, 1e300, 1},  // too unequal to share a picture
                   };
  for (const auto& d : rows) {
    layout l = arrange(d[0], d[1], d[2]);
    EXPECT_NE(l.why, nullptr) << d[0] << ", " << d[1] << ", " << d[2];
  }
}

}  // namespace
