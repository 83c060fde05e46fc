// The calculator for the web page: the replies of its three fields in,
// and out one text of tab-separated lines, for the page's script to show
// as it stands:
//   field <n> <label> <default> <1: the reply gave the value, 0: kept> <used>
//   report <outer|inner> sqrt: DOMAIN error    (ahead of that circle's line)
//   result <outer|inner> <the console's result line>
//   svg <the picture>   or   note <why there is no picture>
//   note <what the picture does not show as it is>   (after the picture)
// Each field reads as one reply line does in the console.
#include <emscripten/emscripten.h>

#include <cmath>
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
// some 3,500 characters at most, the picture the rest of its room.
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

// The names of the circles, as the notes give them.
const char* const names[5] = {"the first circle", "the second circle",
                              "the third circle", "the outer Soddy circle",
                              "the inner Soddy circle"};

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
      w.text(names[i]);
    }
    w.text(count > 1 ? " are marked by crosses." : " is marked by a cross.");
    if (huge) w.text(" ");
  }
  if (huge)
    w.text(
        "The outer Soddy circle's diameter is past the largest number the "
        "calculator holds, so its result shows inf.");
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* soddy_page(const char* first,
                                                       const char* second,
                                                       const char* third) {
  const char* replies[3] = {first, second, third};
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
                            texts, &marked);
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
