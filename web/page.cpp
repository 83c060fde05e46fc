// The calculator for the web page: the replies of its three fields in,
// and out one text of tab-separated lines, for the page's script to show
// as it stands:
//   field <n> <label> <default> <1: the reply gave the value, 0: kept> <used>
//   report <outer|inner> sqrt: DOMAIN error    (ahead of that circle's line)
//   result <outer|inner> <the console's result line>
//   svg <the picture>   or   note <why there is no picture>
//   note <what the picture does not show as it is>   (after the picture)
//   table <the table of the numbers behind the drawing, and Descartes'
//         relation with them, as HTML>
// Each field reads as one reply line does in the console.
#include <emscripten/emscripten.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstring>

#include "calculator.h"
#include "layout.h"
#include "picture.h"
#include "soddy.h"
#include "valueio/valueio.h"
#include "writer.h"

namespace {

// The answer, kept until the next call: the fields and the results take
// some 3,500 characters at most and the table some 3,000, the picture the
// rest of its room.
char answer[1 << 15];

// A value's text by conv, as the library prints it; or its engineering
// text where that runs past most characters, or where it reads back
// further than close (relative) from the value, or as 0 for a value that
// is not 0.
struct shown {
  char text[512];
  shown(double d, const char* conv, std::size_t most, double close = 1) {
    int n = snvpr(text, sizeof text, "", &d, conv);
    char plain[sizeof text];
    std::size_t k = 0;
    for (const char* p = text; *p; ++p)
      if (*p != ',') plain[k++] = *p;
    plain[k] = '\0';
    double back = 0;
    svin(plain, &back, "lf", 0, nullptr);
    if (n < 0 || static_cast<std::size_t>(n) > most ||
        (back == 0) != (d == 0) || std::abs(back - d) > close * std::abs(d))
      snvpr(text, sizeof text, "", &d, "le");
  }
};

// What the picture does not show as it is: the circles too small to see
// at its scale, which crosses mark, and an outer circle whose diameter is
// past the largest double.
void notes(writer& w, unsigned marked, bool huge) {
  if (!marked && !huge) return;
  w.text("note\t");
  if (marked) {
    int count = 0, seen = 0;
    for (int i = 0; i < 5; ++i) count += (marked >> i) & 1;
    w.text("Too small to see at this scale, ");
    for (int i = 0; i < 5; ++i) {
      if (!((marked >> i) & 1)) continue;
      ++seen;
      if (seen > 1) w.text(seen == count ? " and " : ", ");
      w.text("the ");
      w.text(circlenames[i]);
    }
    w.text(count > 1 ? " are marked by crosses." : " is marked by a cross.");
    if (huge) w.text(" ");
  }
  if (huge)
    w.text(
        "The outer Soddy circle's diameter is past the largest number the "
        "calculator holds, so its result shows inf.");
}

// A number to seven significant digits, as the library prints it; one
// below noise (a rounding of what is 0) as 0.
struct seven {
  char text[512];
  explicit seven(double v, double noise = 0) {
    double r = 0;
    if (std::abs(v) > noise) {
      double p = std::pow(10.0, 6 - std::floor(std::log10(std::abs(v))));
      r = std::isfinite(p) && std::isfinite(v * p) ? std::round(v * p) / p : v;
    }
    snvpr(text, sizeof text, "", &r, "lg");
  }
};

// A cell of the table: the number's seven digits, and all of it for a
// script, or words where it has none.
void cell(writer& w, double v, const char* words = nullptr, double noise = 0) {
  if (words || !std::isfinite(v)) {
    w.text("<td>");
    w.text(words ? words : v != v ? "not a number" : "infinite");
    w.text("</td>");
    return;
  }
  const seven shown(v, noise);
  w.text("<td data-v=\"");
  w.exact(v);
  w.text("\">");
  w.text(shown.text);
  w.text("</td>");
}

// The numbers behind the drawing, in the fields' units: each circle's
// signed diameter (negative where it encloses the others), its curvature
// 2/d and its centre, the first circle's at the origin and the second's on
// the positive x axis; then Descartes' relation with these numbers. The
// Soddy circles' diameters are the calculator's, their signs and centres
// the layout's.
void numbers(writer& w, const layout& l, const double (&d)[3],
             const double (&s)[2]) {
  static const char* const rows[5] = {"First", "Second", "Third", "Outer Soddy",
                                      "Inner Soddy"};
  w.text(
      "table\t<table id=\"numbers\"><caption>The numbers behind the "
      "drawing, in the units of the fields: the first circle's centre at the "
      "origin, the second's on the positive x axis.</caption><thead><tr><th "
      "scope=\"col\">Circle</th><th scope=\"col\">Diameter</th><th "
      "scope=\"col\">Curvature 2/d</th><th scope=\"col\">Centre x</th><th "
      "scope=\"col\">Centre y</th></tr></thead><tbody>");
  const disc* c[5] = {&l.given[0], &l.given[1], &l.given[2], &l.outer,
                      &l.inner};
  // The layout's unit is some half of the largest given radius; a length
  // is scaled by its power of two apart, as 2^exponent may overflow where
  // the length does not.
  auto units = [&](double v) { return std::ldexp(v, l.exponent); };
  const double noise = units(1e-12);
  for (int i = 0; i < 5; ++i) {
    w.text("<tr><th scope=\"row\">");
    w.text(rows[i]);
    w.text("</th>");
    if (i < 3) {
      cell(w, d[i]);
      cell(w, 2 / d[i]);
    } else if (l.why) {
      cell(w, 0, "none: no such circle");
      cell(w, 0, "none: no such circle");
    } else if (c[i]->k == 0) {
      cell(w, 0, "infinite: a straight line");
      cell(w, 0);
    } else {
      double k = std::ldexp(c[i]->k, -l.exponent) * (l.mirrored ? -1 : 1);
      double diameter =
          std::isfinite(s[i - 3]) ? std::copysign(s[i - 3], k) : 2 / k;
      cell(w, diameter,
           std::isfinite(diameter) ? nullptr : "past the largest double");
      cell(w, k);
    }
    const char* unsure = l.why          ? "none: not drawn"
                         : c[i]->k == 0 ? "none: a straight line"
                                        : nullptr;
    std::complex<double> at = unsure ? 0.0 : centre(*c[i]);
    cell(w, units(at.real()), unsure, noise);
    cell(w, units(at.imag()), unsure, noise);
    w.text("</tr>");
  }
  w.text("</tbody></table>");
  // k4 = S ± R, with the curvatures of the given circles.
  double k1 = 2 / d[0], k2 = 2 / d[1], k3 = 2 / d[2];
  double sum = k1 + k2 + k3, square = k1 * k2 + k2 * k3 + k3 * k1;
  w.text("<p id=\"descartes\"");
  if (!(square >= 0) || !std::isfinite(sum) || !std::isfinite(square)) {
    w.text(
        ">Descartes' relation, k\u2084 = k\u2081 + k\u2082 + k\u2083 \u00b1 "
        "2\u221a(k\u2081k\u2082 + k\u2082k\u2083 + k\u2083k\u2081), has no "
        "real root here: no circle touches these three.</p>");
  } else {
    double root = 2 * std::sqrt(square);
    const seven a(sum), b(root), lo(sum - root), hi(sum + root);
    w.text(" data-s=\"");
    w.exact(sum);
    w.text("\" data-r=\"");
    w.exact(root);
    w.text(
        "\">Descartes' relation: k\u2084 = k\u2081 + k\u2082 + k\u2083 \u00b1 "
        "2\u221a(k\u2081k\u2082 + k\u2082k\u2083 + k\u2083k\u2081) = ");
    w.text(a.text);
    w.text(" \u00b1 ");
    w.text(b.text);
    w.text(": ");
    w.text(lo.text);
    w.text(" and ");
    w.text(hi.text);
    w.text(".</p>");
  }
  w.text("\n");
}

// The page's whole answer for the three replies, with the picture's frame
// held where held is given.
const char* respond(const char* const (&replies)[3], const view* held) {
  writer w{answer, answer + sizeof answer - 1};
  double d[3];
  int given[3];
  for (int i = 0; i < 3; ++i)
    given[i] = svin(replies[i], &d[i], "lf", diameters[i].def, nullptr);
  const shown used[3] = {shown(d[0], "lf", 20, 1e-7),
                         shown(d[1], "lf", 20, 1e-7),
                         shown(d[2], "lf", 20, 1e-7)};
  for (int i = 0; i < 3; ++i) {
    const char num[2] = {static_cast<char>('1' + i), '\0'};
    w.text("field\t");
    w.text(num);
    w.text("\t");
    w.text(diameters[i].label);
    w.text("\t");
    w.text(shown(diameters[i].def, "lf", 20, 1e-7).text);
    w.text(given[i] == 1 ? "\t1\t" : "\t0\t");
    w.text(used[i].text);
    w.text("\n");
  }
  double s[2];
  const char* names[2] = {"outer", "inner"};
  for (int i = 0; i < 2; ++i) {
    bool domain = false;
    s[i] = soddy(d[0], d[1], d[2], soddies[i].sign, &domain);
    if (domain) {
      w.text("report\t");
      w.text(names[i]);
      w.text("\tsqrt: DOMAIN error\n");
    }
    char line[resultsize];
    std::size_t n = resultline(line, soddies[i].label, s[i]);
    w.text("result\t");
    w.text(names[i]);
    w.text("\t");
    w.text(line, n);
  }
  layout l = arrange(d[0], d[1], d[2]);
  numbers(w, l, d, s);
  if (l.why) {
    w.text("note\t");
    w.text(l.why);
  } else {
    // The labels: the fields' values, and the results' seven decimals, in
    // short where they are long.
    const shown first(d[0], "lf", 12, 1e-7), second(d[1], "lf", 12, 1e-7),
        third(d[2], "lf", 12, 1e-7), outer(s[0], "%.7lf", 12),
        inner(s[1], "%.7lf", 12);
    const char* const texts[5] = {first.text, second.text, third.text,
                                  outer.text, inner.text};
    // The picture goes straight into the answer's room, or a note instead.
    char* from = w.at;
    w.text("svg\t");
    unsigned marked = 0;
    std::size_t n = picture(w.at, static_cast<std::size_t>(w.end - w.at) + 1, l,
                            texts, &marked, held);
    if (n) {
      w.at += n;
      w.text("\n");
      notes(w, marked, l.outer.k != 0 && !std::isfinite(s[0]));
    } else {
      w.at = from;
      w.text("note\tThe picture is too large to show.");
    }
  }
  w.text("\n");
  *w.at = '\0';
  return answer;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* soddy_page(const char* first,
                                                       const char* second,
                                                       const char* third) {
  return respond({first, second, third}, nullptr);
}

// The same, in the frame of an earlier answer (its picture's data-view),
// while a circle is dragged.
extern "C" EMSCRIPTEN_KEEPALIVE const char* soddy_page_held(const char* first,
                                                            const char* second,
                                                            const char* third,
                                                            double x, double y,
                                                            double scale) {
  const view held{x, y, scale};
  return respond({first, second, third}, &held);
}
