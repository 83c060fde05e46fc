// The page's picture: five shapes, every coordinate a plain number near
// the frame, whatever the sizes; and a buffer too small for it is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "layout.h"
#include "picture.h"

namespace {

const char* const labels[5] = {"a", "b", "c", "outer", "inner"};

std::string drawn(double a, double b, double c) {
  static char buf[1 << 14];
  std::size_t n = picture(buf, sizeof buf, arrange(a, b, c), labels);
  return std::string(buf, n);
}

TEST(Picture, EveryShapeStaysNearTheFrame) {
  const double rows[][3] = {
      {1, 2, 3},
      {0.4, 0.4, 0.1},
      {4, 4, 1},
      {1, 1, 0.2499},
      {1, 1, 1e-6},
      {-3, 1, 1},
      {-1, 0.5, 0.5},
      {1e-300, 2e-300, 3e-300},
      {1e300, 1e300, 1e300},
  };
  for (const auto& d : rows) {
    SCOPED_TRACE(testing::Message() << d[0] << ", " << d[1] << ", " << d[2]);
    std::string s = drawn(d[0], d[1], d[2]);
    ASSERT_FALSE(s.empty());
    std::size_t groups = 0;
    for (std::size_t at = 0; (at = s.find("<g ", at)) != std::string::npos;
         ++at)
      ++groups;
    EXPECT_EQ(groups, 5u);
    // Every number of every attribute: finite, and within some frames of
    // it (the frame is 1000 across).
    std::size_t numbers = 0;
    for (std::size_t at = 0; (at = s.find("=\"", at)) != std::string::npos;) {
      at += 2;
      std::string v = s.substr(at, s.find('"', at) - at);
      at += v.size();
      if (v.empty() || !std::strchr("0123456789-M", v[0])) continue;
      for (char& c : v)
        if (std::strchr("Mhv,", c)) c = ' ';
      char* end;
      for (const char* p = v.c_str(); *p; p = end) {
        double x = std::strtod(p, &end);
        if (end == p) break;
        ++numbers;
        EXPECT_TRUE(x > -1e4 && x < 1e4) << x;
      }
    }
    EXPECT_GT(numbers, 12u);
  }
}

TEST(Picture, ABufferTooSmallIsRefused) {
  char small[64];
  EXPECT_EQ(picture(small, sizeof small, arrange(1, 2, 3), labels), 0u);
  EXPECT_EQ(picture(small, 0, arrange(1, 2, 3), labels), 0u);
}

}  // namespace
