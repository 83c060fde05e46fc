// The frame is 1000 units square, and its coordinates are written with two
// decimals: a browser keeps SVG coordinates in single precision. A circle
// far larger than the frame (or a line) is drawn as the stretch of it that
// crosses the frame, worked out from where it touches a given circle, not
// from its far-off centre.
//
// Each circle is labelled inside itself where its label fits there clear
// of every circle it does not lie in, else beside it, outside every
// circle (but for one that encloses it, where nothing else is free), with
// a leader line from its rim; labels stay in the frame and clear of one
// another.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

#include "valueio/valueio.h"
#include "writer.h"

namespace {

using complex = std::complex<double>;

const double side = 1000;

// A coordinate, with two decimals: it stays within some frames of the
// picture, a short text.
void number(writer& o, double v) {
  char s[64];
  if (!(std::abs(v) < 1e9)) v = 0;
  snfixed(s, sizeof s, v, 2);
  o.text(s);
}

// An attribute of a number: ` name="v"`.
void attr(writer& o, const char* name, double v) {
  o.text(" ");
  o.text(name);
  o.text("=\"");
  number(o, v);
  o.text("\"");
}

// Where a point of the layout falls in the frame.
struct frame {
  complex mid;
  double scale;
  complex at(complex p) const {
    complex q = (p - mid) * scale;
    return {side / 2 + q.real(), side / 2 - q.imag()};
  }
  complex along(complex v) const { return std::conj(v); }  // a direction
};

// The bounds of the circles that are not far larger than the given ones.
frame fit(const layout& l) {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  auto take = [&](const disc& d) {
    complex c = centre(d);
    double r = std::abs(1 / d.k);
    lo[0] = std::min(lo[0], c.real() - r);
    hi[0] = std::max(hi[0], c.real() + r);
    lo[1] = std::min(lo[1], c.imag() - r);
    hi[1] = std::max(hi[1], c.imag() + r);
  };
  for (const disc& d : l.given) take(d);
  take(l.inner);
  double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  if (l.outer.k != 0 && std::abs(1 / l.outer.k) <= 2 * extent) take(l.outer);
  extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  return {{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2}, side * 0.86 / extent};
}

// A circle in the frame: whole, with its centre and radius (a line never
// is), or as a stretch, from the point where it touches a given circle; u
// points from that point into it (for a line, to the side away from the
// given circles), t along it.
struct shape {
  bool whole, line, encloses;
  complex c, at, u, t;
  double r;

  // How far p lies inside it: negative outside.
  double inside(complex p) const {
    if (line) return std::real(std::conj(u) * (p - at));
    return r - std::abs(p - c);
  }
};

shape place(const frame& f, const disc& d, const disc& given) {
  shape s{};
  s.encloses = d.k < 0;
  s.line = d.k == 0 || std::abs(1 / d.k) * f.scale > 1e12;
  s.r = s.line ? HUGE_VAL : std::abs(1 / d.k) * f.scale;
  s.whole = s.r <= 100 * side;
  s.at = f.at(d.at);
  if (!s.line) {
    s.c = f.at(centre(d));
    complex in = f.along(centre(d) - d.at);
    s.u = in / std::abs(in);
  } else {
    complex n = f.along(d.w / std::abs(d.w));
    // The given circles lie on the other side.
    if (std::real(std::conj(n) * (f.at(centre(given)) - s.at)) > 0) n = -n;
    s.u = n;
  }
  s.t = complex(0, 1) * s.u;
  return s;
}

// A label's box, in the frame: a line of 28-unit text, each character at
// most some 18 units wide, its baseline 9 units above the bottom.
struct box {
  double x0, y0, x1, y1;
  complex mid() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
const double height = 38;
double width(const char* text) {
  return 18 * static_cast<double>(std::strlen(text)) + 8;
}
box around(complex p, double w) {
  return {p.real() - w / 2, p.imag() - height / 2, p.real() + w / 2,
          p.imag() + height / 2};
}

bool inframe(const box& b) {
  return b.x0 >= 4 && b.y0 >= 4 && b.x1 <= side - 4 && b.y1 <= side - 4;
}
bool apart(const box& a, const box& b) {
  return a.x1 + 6 <= b.x0 || b.x1 + 6 <= a.x0 || a.y1 + 4 <= b.y0 ||
         b.y1 + 4 <= a.y0;
}
// Whether every corner lies at least m inside s (m negative: outside).
bool corners(const shape& s, const box& b, double m, bool in) {
  const complex p[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
  for (complex q : p)
    if (in ? s.inside(q) < m : s.inside(q) > -m) return false;
  return true;
}
// Whether the box stays out of s: for a circle, its nearest point is
// beyond the rim; a stretch is nearly straight across the frame.
bool clear(const shape& s, const box& b) {
  if (s.whole) {
    double x = std::clamp(s.c.real(), b.x0, b.x1);
    double y = std::clamp(s.c.imag(), b.y0, b.y1);
    return std::abs(complex(x, y) - s.c) >= s.r + 3;
  }
  return corners(s, b, 3, false);
}

// Where each label goes, with its leader line's ends where it has one.
struct label {
  box b;
  bool leader = false;
  complex from, to;
};

struct placer {
  const shape (&s)[5];
  label (&put)[5];
  bool (&done)[5];

  bool free(const box& b) const {
    if (!inframe(b)) return false;
    for (int i = 0; i < 5; ++i)
      if (done[i] && !apart(b, put[i].b)) return false;
    return true;
  }
  // Inside circle i, and out of every circle that does not enclose it.
  bool within(int i, const box& b) const {
    if (!free(b) || !corners(s[i], b, 3, true)) return false;
    for (int j = 0; j < 5; ++j)
      if (j != i && !s[j].encloses && !clear(s[j], b)) return false;
    return true;
  }
  // Out of every circle; where strict is false, but for those that
  // enclose circle i (where one fills the frame, nothing is out of it).
  bool outside(int i, const box& b, bool strict) const {
    if (!free(b)) return false;
    for (int j = 0; j < 5; ++j)
      if ((strict || j == i || !s[j].encloses) && !clear(s[j], b)) return false;
    return true;
  }
  // The free place of the frame nearest to near where fits(b) holds.
  template <class Fits>
  bool nearest(complex near, double w, Fits fits, box& found) const {
    double best = HUGE_VAL;
    for (double y = 4; y + height <= side - 4; y += 17)
      for (double x = 4; x + w <= side - 4; x += 17) {
        box b{x, y, x + w, y + height};
        double d = std::abs(b.mid() - near);
        if (d < best && fits(b)) {
          best = d;
          found = b;
        }
      }
    return best < HUGE_VAL;
  }

  bool inside(int i, double w) {
    const shape& c = s[i];
    complex tries[64];
    int n = 0;
    if (c.whole) {
      for (int ring = 0; ring < 4; ++ring)
        for (int a = 0; a < (ring ? 8 : 1); ++a)
          tries[n++] =
              c.c + c.r * ring / 4 * std::polar(1.0, a * 3.14159265358979 / 4);
    }
    // Near the point where it touches a given circle, which the frame
    // shows: for a stretch, the part of it that is in sight.
    for (int m = 0; m < 3; ++m)
      for (int k = 0; k < 9 && n < 64; ++k) {
        double along = (k % 2 ? 1 : -1) * ((k + 1) / 2) * 90.0;
        tries[n++] = c.at + c.u * (height / 2 + 8 + m * 60.0) + c.t * along;
      }
    for (int k = 0; k < n; ++k) {
      box b = around(tries[k], w);
      if (within(i, b)) {
        put[i] = label{b, false, {}, {}};
        return done[i] = true;
      }
    }
    // Else anywhere inside it that the frame shows.
    bool centred =
        c.whole && std::abs(c.c.real()) < side && std::abs(c.c.imag()) < side;
    box b{};
    if (!nearest(
            centred ? c.c : c.at, w, [&](const box& x) { return within(i, x); },
            b))
      return false;
    put[i] = label{b, false, {}, {}};
    return done[i] = true;
  }

  // Whether a leader from a to b runs clear of the circles but its own
  // and those that enclose the others, which it leaves.
  bool unbroken(int i, complex a, complex b) const {
    for (int j = 0; j < 5; ++j) {
      const shape& c = s[j];
      if (j == i || c.encloses || !c.whole) continue;
      complex ab = b - a;
      double t = std::clamp(
          std::real(std::conj(ab) * (c.c - a)) / std::norm(ab), 0.0, 1.0);
      if (std::abs(a + t * ab - c.c) < c.r - 1) return false;
    }
    return true;
  }
  // Beside the circle: a box whose near side meets the leader's end.
  static box attached(complex q, complex dir, double w) {
    complex p = q;
    if (dir.real() > 0.3) p += complex(w / 2, 0);
    if (dir.real() < -0.3) p -= complex(w / 2, 0);
    if (dir.imag() > 0.3) p += complex(0, height / 2);
    if (dir.imag() < -0.3) p -= complex(0, height / 2);
    return around(p, w);
  }
  bool beside(int i, double w, bool strict) {
    const shape& c = s[i];
    for (double reach : {24.0, 48.0, 96.0, 160.0, 260.0, 400.0})
      for (int a = 0; a < 16; ++a) {
        complex rim, dir;
        if (c.whole) {
          dir = std::polar(1.0, a * 3.14159265358979 / 8);
          rim = c.c + c.r * dir;
        } else {
          double along = (a % 2 ? 1 : -1) * ((a + 1) / 2) * 60.0;
          dir = -c.u;
          rim = c.at + c.t * along;
          if (c.inside(rim) < -1 || c.inside(rim) > 1) continue;
        }
        complex q = rim + reach * dir;
        box b = attached(q, dir, w);
        if (outside(i, b, strict) && unbroken(i, rim, q)) {
          put[i] = {b, true, rim, q};
          return done[i] = true;
        }
      }
    return false;
  }
  // Anywhere clear, the nearest place to the circle, with a leader.
  bool anywhere(int i, double w, bool strict) {
    const shape& c = s[i];
    complex near = c.whole ? c.c : c.at;
    box found{};
    if (!nearest(
            near, w, [&](const box& b) { return outside(i, b, strict); },
            found))
      return false;
    complex to = found.mid();
    complex rim = c.whole ? c.c + c.r * (to - c.c) / std::abs(to - c.c) : c.at;
    to = {std::clamp(rim.real(), found.x0, found.x1),
          std::clamp(rim.imag(), found.y0, found.y1)};
    put[i] = {found, true, rim, to};
    return done[i] = true;
  }
};

// The picture's name for a screen reader: the diameters it shows.
void named(writer& o, const layout& l, const char* const (&texts)[5]) {
  o.text(" role=\"img\" aria-label=\"Circles of diameters ");
  o.text(texts[0]);
  o.text(", ");
  o.text(texts[1]);
  o.text(" and ");
  o.text(texts[2]);
  if (l.outer.k == 0) {
    o.text(", with an inner Soddy circle of ");
    o.text(texts[4]);
    o.text("; the outer Soddy circle is a straight line\">");
    return;
  }
  o.text(", with Soddy circles of ");
  o.text(texts[3]);
  o.text(" and ");
  o.text(texts[4]);
  o.text("\">");
}

void draw(writer& o, const frame& f, const disc& d, const shape& s) {
  if (s.whole) {
    o.text("<circle");
    attr(o, "cx", s.c.real());
    attr(o, "cy", s.c.imag());
    attr(o, "r", s.r);
    o.text("/>");
    // A circle too small to see is marked by a cross.
    if (s.r < 3) {
      o.text("<path class=\"mark\" d=\"M");
      number(o, s.c.real() - 8);
      o.text(" ");
      number(o, s.c.imag());
      o.text("h16M");
      number(o, s.c.real());
      o.text(" ");
      number(o, s.c.imag() - 8);
      o.text("v16\"/>");
    }
    return;
  }
  // The stretch of the line, or of the circle, within two frames of the
  // point where it touches a given circle, in the layout's own units.
  complex u = d.k == 0 ? d.w / std::abs(d.w)
                       : (centre(d) - d.at) / std::abs(centre(d) - d.at);
  complex t = complex(0, 1) * u;
  double radius = std::abs(1 / d.k), reach = 2 * side / f.scale;
  o.text("<polyline points=\"");
  for (int i = -32; i <= 32; ++i) {
    double a = reach * i / 32;
    complex p = d.at + a * t;
    if (d.k != 0) {
      double turn = a / radius;
      double half = std::sin(turn / 2);
      p = d.at + radius * std::sin(turn) * t + 2 * radius * half * half * u;
    }
    complex q = f.at(p);
    number(o, q.real());
    o.text(",");
    number(o, q.imag());
    o.text(i < 32 ? " " : "\"/>");
  }
}

}  // namespace

const char* const circlenames[5] = {"first circle", "second circle",
                                    "third circle", "outer Soddy circle",
                                    "inner Soddy circle"};

std::size_t picture(char* buf, std::size_t size, const layout& l,
                    const char* const (&texts)[5], unsigned* marked,
                    const view* held) {
  if (size == 0) return 0;
  writer o{buf, buf + size - 1};
  frame f = fit(l);
  if (held)
    f = {complex(std::ldexp(held->x, -l.exponent),
                 std::ldexp(held->y, -l.exponent)),
         std::ldexp(held->scale, l.exponent)};
  const disc* d[5] = {&l.given[0], &l.given[1], &l.given[2], &l.outer,
                      &l.inner};
  shape s[5];
  for (int i = 0; i < 5; ++i) s[i] = place(f, *d[i], l.given[0]);
  if (marked) {
    *marked = 0;
    for (int i = 0; i < 5; ++i)
      if (s[i].whole && s[i].r < 3) *marked |= 1u << i;
  }

  // The smaller circles first, inside themselves where they can; then
  // beside, then anywhere clear: out of every circle, else out of all but
  // those that enclose them.
  label put[5];
  bool done[5] = {};
  placer p{s, put, done};
  int order[5] = {0, 1, 2, 3, 4};
  std::stable_sort(order, order + 5,
                   [&](int a, int b) { return s[a].r < s[b].r; });
  for (int i : order) p.inside(i, width(texts[i]));
  for (bool strict : {true, false})
    for (int i : order)
      if (!done[i]) p.beside(i, width(texts[i]), strict);
  for (bool strict : {true, false})
    for (int i : order)
      if (!done[i]) p.anywhere(i, width(texts[i]), strict);
  for (int i : order)
    if (!done[i]) {
      put[i] = label{around(s[i].whole ? s[i].c : s[i].at, width(texts[i])),
                     false,
                     {},
                     {}};
      done[i] = true;
    }

  o.text("<svg viewBox=\"0 0 1000 1000\" data-view=\"");
  o.exact(std::ldexp(f.mid.real(), l.exponent));
  o.text(" ");
  o.exact(std::ldexp(f.mid.imag(), l.exponent));
  o.text(" ");
  o.exact(std::ldexp(f.scale, -l.exponent));
  o.text("\"");
  named(o, l, texts);
  for (int i = 0; i < 5; ++i) {
    o.text(i < 3    ? "<g class=\"given"
           : i == 3 ? "<g class=\"outer"
                    : "<g class=\"inner");
    if (s[i].encloses) o.text(" enclosing");
    o.text("\" data-name=\"");
    o.text(circlenames[i]);
    o.text("\">");
    draw(o, f, *d[i], s[i]);
    // A given circle's rim, wider than its stroke, for a pointer to drag.
    if (i < 3 && s[i].whole) {
      o.text("<circle class=\"rim\"");
      attr(o, "cx", s[i].c.real());
      attr(o, "cy", s[i].c.imag());
      attr(o, "r", s[i].r);
      o.text("/>");
    }
    if (put[i].leader) {
      o.text("<line class=\"leader\"");
      attr(o, "x1", put[i].from.real());
      attr(o, "y1", put[i].from.imag());
      attr(o, "x2", put[i].to.real());
      attr(o, "y2", put[i].to.imag());
      o.text("/>");
    }
    o.text("<text");
    attr(o, "x", put[i].b.mid().real());
    attr(o, "y", put[i].b.y1 - 9);  // the baseline
    o.text(">");
    o.text(texts[i]);  // the library's text of a number: nothing to escape
    o.text("</text></g>");
  }
  o.text("</svg>");
  if (!o.ok) return 0;
  *o.at = '\0';
  return static_cast<std::size_t>(o.at - buf);
}
