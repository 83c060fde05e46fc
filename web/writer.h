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
  // A number in full, for a script to read: its fixed text (no groups, no
  // exponent, which Number() reads) with 17 or 18 significant digits, which
  // read back the same double. The library's exponent texts keep at most
  // 9 decimals of their mantissa, too few for that.
  void exact(double v) {
    if (v != v) return text("NaN");
    if (v == HUGE_VAL || v == -HUGE_VAL)
      return text(v > 0 ? "Infinity" : "-Infinity");
    // The places that give 18 significant digits, from the count of the
    // integer digits, or of the zeros after the point: at most 341.
    char s[768];
    double a = std::fabs(v);
    int places = 17;
    if (a >= 1) {
      int n = snfixed(s, sizeof s, a, 0);
      places = n >= 18 ? 0 : 18 - n;
    } else if (a > 0) {
      snfixed(s, sizeof s, a, 340);
      places = static_cast<int>(std::strspn(s + 2, "0")) + 18;
    }
    std::size_t n = static_cast<std::size_t>(snfixed(s, sizeof s, v, places));
    if (std::memchr(s, '.', n)) {
      while (s[n - 1] == '0') --n;
      if (s[n - 1] == '.') --n;
    }
    text(s, n);
  }
};

#endif
