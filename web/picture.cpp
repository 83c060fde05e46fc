// The frame is 1000 units square, and its coordinates are written with two
// decimals: a browser keeps SVG coordinates in single precision. A circle
// far larger than the frame (or a line) is drawn as the stretch of it that
// crosses the frame, worked out from where it touches a given circle, not
// from its far-off centre.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <complex>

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
  return {{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2}, side * 0.9 / extent};
}

// The labels so far, each kept clear of the others: one that would cover
// another moves down a line.
struct labels {
  complex placed[5];
  int count = 0;

  void put(writer& o, complex p, bool beside, const char* text) {
    for (int i = 0; i < count; ++i)
      if (std::abs(p.imag() - placed[i].imag()) < 30 &&
          std::abs(p.real() - placed[i].real()) < 240) {
        p += complex(0, 32);
        i = -1;
      }
    if (count < 5) placed[count++] = p;
    o.text(beside ? "<text class=\"beside\"" : "<text");
    attr(o, "x", p.real());
    attr(o, "y", p.imag());
    o.text(">");
    o.text(text);  // the library's text of a number: nothing to escape
    o.text("</text>");
  }
};

void shape(writer& o, labels& names, const frame& f, const disc& d,
           const char* role, const char* text) {
  o.text("<g class=\"");
  o.text(role);
  if (d.k < 0) o.text(" enclosing");
  o.text("\">");
  double r = d.k == 0 ? HUGE_VAL : std::abs(1 / d.k) * f.scale;
  if (r <= 100 * side) {
    complex c = f.at(centre(d));
    o.text("<circle");
    attr(o, "cx", c.real());
    attr(o, "cy", c.imag());
    attr(o, "r", r);
    o.text("/>");
    // A circle too small to see is marked by a cross.
    if (r < 3) {
      o.text("<path class=\"mark\" d=\"M");
      number(o, c.real() - 8);
      o.text(" ");
      number(o, c.imag());
      o.text("h16M");
      number(o, c.real());
      o.text(" ");
      number(o, c.imag() - 8);
      o.text("v16\"/>");
    }
    // Inside the bottom of a circle that encloses others, in the middle of
    // one with room for it, else beside it.
    if (d.k < 0)
      names.put(o, c + complex(0, r - 16), false, text);
    else if (r > 40)
      names.put(o, c + complex(0, 9), false, text);
    else
      names.put(o, c + complex(r + 8, 9), true, text);
  } else {
    // The stretch of the line, or of the circle, within two frames of the
    // point where it touches a given circle: u points to its centre (for a
    // line, along its normal, with no bend), t along it.
    complex u = d.k == 0 ? d.w / std::abs(d.w)
                         : (centre(d) - d.at) / std::abs(centre(d) - d.at);
    complex t = complex(0, 1) * u;
    double radius = std::abs(1 / d.k), reach = 2 * side / f.scale;
    o.text("<polyline points=\"");
    for (int i = -32; i <= 32; ++i) {
      double s = reach * i / 32;
      complex p = d.at + s * t;
      if (d.k != 0) {
        double a = s / radius;
        double half = std::sin(a / 2);
        p = d.at + radius * std::sin(a) * t + 2 * radius * half * half * u;
      }
      complex q = f.at(p);
      number(o, q.real());
      o.text(",");
      number(o, q.imag());
      o.text(i < 32 ? " " : "\"/>");
    }
    names.put(o, f.at(d.at) + complex(0, -14), false, text);
  }
  o.text("</g>");
}

}  // namespace

std::size_t picture(char* buf, std::size_t size, const layout& l,
                    const char* const (&texts)[5]) {
  if (size == 0) return 0;
  writer o{buf, buf + size - 1};
  frame f = fit(l);
  o.text(
      "<svg viewBox=\"0 0 1000 1000\" "
      "role=\"img\" aria-label=\"The three circles and their Soddy "
      "circles\">");
  labels names;
  for (int i = 0; i < 3; ++i) shape(o, names, f, l.given[i], "given", texts[i]);
  shape(o, names, f, l.outer, "outer", texts[3]);
  shape(o, names, f, l.inner, "inner", texts[4]);
  o.text("</svg>");
  if (!o.ok) return 0;
  *o.at = '\0';
  return static_cast<std::size_t>(o.at - buf);
}
