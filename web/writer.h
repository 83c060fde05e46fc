#ifndef WEB_WRITER_H
#define WEB_WRITER_H

#include <cmath>
#include <cstddef>
#include <cstring>

#include "valueio/valueio.h"

// Text written into a buffer up to end, the place kept for its NUL: what
// does not fit is dropped whole, and ok says so.
struct writer {
  char* at;
  char* end;
  bool ok = true;

  void text(const char* s, std::size_t n) {
    if (n > static_cast<std::size_t>(end - at)) {
      ok = false;
      return;
    }
    std::memcpy(at, s, n);
    at += n;
  }
  void text(const char* s) { text(s, std::strlen(s)); }
  // A number in full, for a script to read: its 17 digits as the library
  // prints them, without groups and the blank before an exponent (as a
  // script's Number() reads it).
  void exact(double v) {
    if (v != v) return text("NaN");
    if (v == HUGE_VAL || v == -HUGE_VAL)
      return text(v > 0 ? "Infinity" : "-Infinity");
    char s[64], t[64];
    snvpr(s, sizeof s, "", &v, "%.17lg");
    std::size_t k = 0;
    for (const char* p = s; *p; ++p)
      if (*p != ',' && *p != ' ') t[k++] = *p;
    text(t, k);
  }
};

#endif
