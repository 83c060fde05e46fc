#ifndef WEB_WRITER_H
#define WEB_WRITER_H

#include <cstddef>
#include <cstring>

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
};

#endif
