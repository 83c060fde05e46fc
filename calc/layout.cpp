// The three circles: the first centred at 0, the second on the real axis
// at the sum of their radii, the third where the triangle of the three sums
// puts it. The Soddy circles' curvatures from Descartes' theorem, and their
// centres from its complex form, which gives two candidates for each: the
// one that touches all three circles is kept.
#include "layout.h"

#include <algorithm>
#include <cmath>

namespace {

using complex = std::complex<double>;

// How far d is from touching the given circles (0 when it touches them),
// relative to the largest curvature: two circles touch where the distance
// of their centres is the sum of their signed radii, which in curvatures
// reads |k_i w - k w_i| = |k + k_i|.
double miss(const disc& d, const disc (&given)[3], double kmax) {
  double worst = 0;
  for (const disc& g : given)
    worst = std::max(
        worst, std::abs(std::abs(g.k * d.w - d.k * g.w) - std::abs(d.k + g.k)));
  return worst / kmax;
}

// The Soddy circle of curvature k: of the two centres that the complex
// form gives, the one whose circle touches all three, and the point where
// it touches one of them, the one that divides by the most. Where the two
// Soddy circles have one curvature (two given radii add up to the
// enclosing one's), both centres touch, mirror images of each other: the
// second circle, after taken, is the other one.
disc fourth(double k, const disc (&g)[3], double kmax,
            const disc* taken = nullptr) {
  complex sum = g[0].w + g[1].w + g[2].w;
  complex root =
      2.0 * std::sqrt(g[0].w * g[1].w + g[1].w * g[2].w + g[2].w * g[0].w);
  disc plus{k, sum + root, {}}, minus{k, sum - root, {}};
  disc d = miss(plus, g, kmax) <= miss(minus, g, kmax) ? plus : minus;
  if (taken && taken->k == k) d = taken->w == plus.w ? minus : plus;
  // The point where two circles touch is (w_i + w) / (k_i + k).
  const disc* best = &g[0];
  for (const disc& c : g)
    if (std::abs(c.k + k) > std::abs(best->k + k)) best = &c;
  d.at = (best->w + d.w) / (best->k + k);
  return d;
}

}  // namespace

layout arrange(double a, double b, double c) {
  layout l{};
  double r[3] = {a / 2, b / 2, c / 2};
  for (double x : r) {
    if (!std::isfinite(x)) {
      l.why = "A diameter that is not a finite number gives no circle to draw.";
      return l;
    }
    if (x == 0) {
      l.why = "A circle of diameter 0 is a point: there is no circle to draw.";
      return l;
    }
  }
  // Scaled by a power of two, exactly, to a largest radius in [1/2, 1); two
  // or three negative diameters are the picture of their opposites.
  int e;
  std::frexp(std::max({std::abs(r[0]), std::abs(r[1]), std::abs(r[2])}), &e);
  int negatives = (r[0] < 0) + (r[1] < 0) + (r[2] < 0);
  l.exponent = e;
  l.mirrored = negatives >= 2;
  for (double& x : r) {
    x = std::ldexp(negatives >= 2 ? -x : x, -e);
    if (std::abs(x) < 1e-150) {
      l.why = "The circles differ too much in size to be drawn together.";
      return l;
    }
  }
  // By Heron's formula, the triangle of the centres has an area whose square
  // is r1 r2 r3 (r1 + r2 + r3): where that is negative, no three circles
  // with these diameters touch one another. The sum is exact for exact
  // radii in a row, where the square is 0: the Soddy circles' root, taken
  // of it, would make much of a rounding there.
  double sum = (r[0] + r[1]) + r[2], product = r[0] * r[1] * r[2];
  double square = product * sum;
  if (square < 0) {
    l.why =
        "No three circles with these diameters touch one another, so "
        "there is nothing to draw.";
    return l;
  }
  double d01 = std::abs(r[0] + r[1]);
  // |z2|^2 - |z2 - z1|^2 = (r0 + r2)^2 - (r1 + r2)^2, without cancelling.
  double x = ((r[0] - r[1]) * (sum + r[2])) / (2 * d01) + d01 / 2;
  double y = 2 * std::sqrt(square) / d01;
  complex z[3] = {0, d01, {x, y}};
  double kmax = 0;
  for (int i = 0; i < 3; ++i) {
    double k = 1 / r[i];
    l.given[i] = {k, k * z[i], z[i] + r[i]};
    kmax = std::max(kmax, std::abs(k));
  }
  // k1 + k2 + k3 and 2 sqrt(k1 k2 + k2 k3 + k3 k1), the latter as the
  // radii give it: (r1 + r2 + r3) / (r1 r2 r3).
  double k = (l.given[0].k + l.given[1].k) + l.given[2].k;
  double root = 2 * std::sqrt(sum / product);
  // The calculator's outer and inner circles, as its formula takes the
  // root: where one given circle encloses the others, abc is negative and
  // its outer circle is the smaller one.
  if (product < 0) root = -root;
  l.outer = fourth(k - root, l.given, kmax);
  l.inner = fourth(k + root, l.given, kmax, &l.outer);
  return l;
}
