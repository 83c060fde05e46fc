// The calculator for the web page: the replies of its three fields in,
// and out one text of tab-separated lines, for the page's script to show
// as it stands:
//   field <n> <label> <default> <1: the reply gave the value, 0: kept> <used>
//   report <outer|inner> sqrt: DOMAIN error    (ahead of that circle's line)
//   result <outer|inner> <the console's result line>
//   svg <the picture>   or   note <why there is no picture>
// Each field reads as one reply line does in the console.
#include <emscripten/emscripten.h>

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

// A value's automatic text, as the library prints it with "lf".
struct shown {
  char text[512];
  explicit shown(double d) { snvpr(text, sizeof text, "", &d, "lf"); }
};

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
  const shown used[3] = {shown(d[0]), shown(d[1]), shown(d[2])};
  for (int i = 0; i < 3; ++i) {
    const char num[2] = {static_cast<char>('1' + i), '\0'};
    w.text("field\t");
    w.text(num);
    w.text("\t");
    w.text(diameters[i].label);
    w.text("\t");
    w.text(shown(diameters[i].def).text);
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
    const shown outer(s[0]), inner(s[1]);
    const char* const texts[5] = {used[0].text, used[1].text, used[2].text,
                                  outer.text, inner.text};
    // The picture goes straight into the answer's room, or a note instead.
    char* from = w.at;
    w.text("svg\t");
    std::size_t n =
        picture(w.at, static_cast<std::size_t>(w.end - w.at) + 1, l, texts);
    if (n) {
      w.at += n;
    } else {
      w.at = from;
      w.text("note\tThe picture is too large to show.");
    }
  }
  w.text("\n");
  *w.at = '\0';
  return answer;
}
