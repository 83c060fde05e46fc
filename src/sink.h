// The output of one call, gathered to go out in one write.
#ifndef VALUEIO_SINK_H
#define VALUEIO_SINK_H

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "digits.h"
#include "invariants.h"
#include "platform.h"

namespace valueio::detail {

// What one call prints, gathered to go out in one write, which the stream
// keeps whole, when it fits. What does not fit goes out in several, under
// the stream's lock, taken at the first of them: the call's output stays
// one unit among other threads' all the same.
struct sink {
  explicit sink(std::FILE* f) : out(f) {}
  std::FILE* out;
  char buf[numsize + 128];
  std::size_t n = 0;
  bool locked = false, held = false;

  // Room for k more characters, at most the buffer's size.
  char* room(std::size_t k) {
    VALUEIO_CHECK(k <= sizeof buf);
    if (n + k > sizeof buf) spill();
    return buf + n;
  }
  template <std::size_t N>
  void put(const char (&literal)[N]) {
    put(literal, N - 1);
  }
  void put(const char* p, std::size_t k) {
    if (k > sizeof buf) {  // too long to gather: it goes out on its own
      spill();
      detail::put(out, p, k);
      return;
    }
    std::memcpy(room(k), p, k);
    n += k;
  }
  // Writes what is gathered before the call's end.
  void spill() {
    if (!locked) held = lock(out);
    locked = true;
    if (n) detail::put(out, buf, n);
    n = 0;
  }
  void end() {
    if (!n && !locked) return;
    if (!locked) held = lock(out);
    if (n) detail::put(out, buf, n);
    unlock(out, held);
  }
};

}  // namespace valueio::detail

#endif
