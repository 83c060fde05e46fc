// The page's picture: five shapes, every coordinate a plain number near
// the frame, whatever the sizes; labels that stand by their circles; and a
// buffer too small for it is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "layout.h"
#include "picture.h"
#include "valueio/valueio.h"
#include "writer.h"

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
    // Every number of every attribute that draws: finite, and within some
    // frames of it (the frame is 1000 across); the data- attributes hold
    // the frame in the diameters' units, for the script.
    std::size_t numbers = 0;
    for (std::size_t at = 0; (at = s.find("=\"", at)) != std::string::npos;) {
      bool data = s.compare(s.rfind(' ', at) + 1, 5, "data-") == 0;
      at += 2;
      std::string v = s.substr(at, s.find('"', at) - at);
      at += v.size();
      if (data || v.empty() || !std::strchr("0123456789-M", v[0])) continue;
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

// A circle of the picture as its SVG gives it (a radius of -1 for one
// drawn as a stretch), with its label's middle, text, and whether it
// stands on a leader line.
struct seen {
  double cx = 0, cy = 0, r = -1, x = 0, y = 0;
  bool leader = false, encloses = false;
  std::string text;
};

double value(const std::string& s, std::size_t from, const char* name) {
  std::size_t at = s.find(std::string(" ") + name + "=\"", from);
  return at == std::string::npos
             ? 0.0
             : std::strtod(s.c_str() + at + std::strlen(name) + 3, nullptr);
}

std::vector<seen> circles(const std::string& s) {
  std::vector<seen> g;
  for (std::size_t at = 0; (at = s.find("<g ", at)) != std::string::npos;) {
    std::size_t end = s.find("</g>", at);
    std::string part = s.substr(at, end - at);
    seen c;
    if (part.find("<circle") != std::string::npos) {
      c.cx = value(part, 0, "cx");
      c.cy = value(part, 0, "cy");
      c.r = value(part, 0, "r");
    }
    c.leader = part.find("leader") != std::string::npos;
    c.encloses = part.find("enclosing") != std::string::npos;
    std::size_t t = part.find("<text");
    c.x = value(part, t, "x");
    c.y = value(part, t, "y") - 10;
    std::size_t open = part.find('>', t) + 1;
    c.text = part.substr(open, part.find('<', open) - open);
    g.push_back(c);
    at = end;
  }
  return g;
}

// The rules of the labels: each one's middle inside the circle it names
// and in no smaller one, or on a leader line in none but one that encloses
// the others; its box (at 17 units a character) in the frame and clear of
// the others. Gives how many it breaks.
int broken(const std::vector<seen>& g) {
  int faults = 0;
  for (std::size_t i = 0; i < g.size(); ++i) {
    double w = 17.0 * g[i].text.size() / 2;
    if (!(g[i].x - w >= 0 && g[i].x + w <= 1000 && g[i].y >= 14 &&
          g[i].y <= 986)) {
      ADD_FAILURE() << g[i].text << " leaves the frame";
      ++faults;
    }
    for (std::size_t j = 0; j < i; ++j) {
      double wj = 17.0 * g[j].text.size() / 2;
      if (!(std::abs(g[i].x - g[j].x) >= w + wj ||
            std::abs(g[i].y - g[j].y) >= 28)) {
        ADD_FAILURE() << g[i].text << " overlaps " << g[j].text;
        ++faults;
      }
    }
    int holder = -1;
    for (std::size_t j = 0; j < g.size(); ++j)
      if (g[j].r > 0 &&
          std::hypot(g[i].x - g[j].cx, g[i].y - g[j].cy) < g[j].r &&
          (holder < 0 || g[j].r < g[holder].r))
        holder = static_cast<int>(j);
    bool right = g[i].leader ? holder < 0 || g[holder].encloses
                             : g[i].r <= 0 || holder == static_cast<int>(i);
    if (!right) {
      ADD_FAILURE() << g[i].text << " lies in "
                    << (holder < 0 ? "no circle" : g[holder].text);
      ++faults;
    }
  }
  return faults;
}

// The labels, placed for the texts that the page gives them.
TEST(Picture, EachLabelStandsByItsCircle) {
  struct row {
    double d[3];
    const char* texts[5];
  } rows[] = {
      {{1, 2, 3}, {"1", "2", "3", "6.0000000", "0.2608696"}},
      {{2, 3, 6}, {"2", "3", "6", "9.4736842", "0.8181818"}},
      {{-6, 2, 3}, {"-6", "2", "3", "1.0000000", "3.0000000"}},
      {{-2, 1, 1}, {"-2", "1", "1", "0.6666667", "0.6666667"}},
      {{1, 2, 10}, {"1", "2", "10", "80.3112887", "0.3112887"}},
      {{16, 2, 3}, {"16", "2", "3", "2.2413793", "0.6386555"}},
      {{1, 1, 1e-9}, {"1", "1", "1 E-9", "1.00009 E-9", "999.9 E-12"}},
      {{1e300, 2e300, 3e300},
       {"1 E300", "2 E300", "3 E300", "6 E300", "260.8 E297"}},
      // an enclosing outer circle that fills the frame, two tiny circles
      // at its rim
      {{4.44023773, 0.0171551212, 0.0152622351},
       {"4.44023773", "0.017155121", "0.015262235", "71.8864551", "0.0040308"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << r.d[0] << ", " << r.d[1] << ", " << r.d[2]);
    static char buf[1 << 14];
    std::size_t n =
        picture(buf, sizeof buf, arrange(r.d[0], r.d[1], r.d[2]), r.texts);
    ASSERT_GT(n, 0u);
    std::vector<seen> g = circles(std::string(buf, n));
    ASSERT_EQ(g.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g[i].text, r.texts[i]);
    EXPECT_EQ(broken(g), 0);
  }
}

// The same rules on random triples: sizes over six decades, a quarter of
// them with a circle that encloses the other two, with texts of the
// page's lengths.
TEST(Picture, LabelsKeepTheirRulesOnRandomTriples) {
  std::mt19937_64 rng(43);
  int faults = 0;
  for (int n = 0; n < 2000 && faults < 5; ++n) {
    double d[3];
    for (double& x : d)
      x = std::pow(10.0, std::uniform_real_distribution<>(-3, 3)(rng));
    if (rng() % 4 == 0) {
      int i = static_cast<int>(rng() % 3);
      d[i] = -(d[(i + 1) % 3] + d[(i + 2) % 3]) *
             std::uniform_real_distribution<>(1, 5)(rng);
    }
    layout l = arrange(d[0], d[1], d[2]);
    if (l.why) continue;
    const char* const texts[5] = {"0.001234", "123.4567", "-1234.567",
                                  "12.3456789", "0.0012346"};
    SCOPED_TRACE(testing::Message() << d[0] << ", " << d[1] << ", " << d[2]);
    static char buf[1 << 14];
    std::size_t size = picture(buf, sizeof buf, l, texts);
    ASSERT_GT(size, 0u);
    faults += broken(circles(std::string(buf, size)));
  }
  EXPECT_EQ(faults, 0);
}

// The numbers the page keeps for a script read back as the same double,
// at the ends of the range too, where an exponent text keeps too few
// digits.
TEST(Picture, ExactNumbersReadBackTheSame) {
  for (double v : {0.1, -0.0, 1.0 / 3, 2.0 / 3e-7, 123456789012345678.0,
                   179.76931348623157e306, 5e-324, 2.2250738585072014e-308,
                   1.2345678901234567e-5, 9.999999999999999e22, 0.0}) {
    char buf[1024];
    writer w{buf, buf + sizeof buf - 1};
    w.exact(v);
    *w.at = '\0';
    SCOPED_TRACE(buf);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(std::strpbrk(buf, ",eE "), nullptr);
    double back = 1;
    EXPECT_EQ(svin(buf, &back, "lf", 0, nullptr), 1);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << back;
  }
}

TEST(Picture, ABufferTooSmallIsRefused) {
  char small[64];
  EXPECT_EQ(picture(small, sizeof small, arrange(1, 2, 3), labels), 0u);
  EXPECT_EQ(picture(small, 0, arrange(1, 2, 3), labels), 0u);
}

}  // namespace
