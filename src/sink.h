// The output of one call, gathered to go out in one write to a stream, or
// into a caller's buffer.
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
// one unit among other threads' all the same. A write that fails or comes
// up short ends the call's writing, as fputs of the whole text stops
// there. Without a stream the text goes into a caller's buffer of size
// bytes instead, as snprintf writes it: what fits of it, and a NUL; total
// counts the whole.
struct sink {
  explicit sink(std::FILE* f) : out(f) {}
  sink(char* b, std::size_t size) : out(nullptr), to(b), size(size) {}
  std::FILE* out;
  // The buffer right after the stream: 24 bytes further on, the
  // engineering texts ran some 15% slower.
  char buf[numsize + 128];
  std::size_t n = 0;
  bool locked = false, held = false, failed = false;
  char* to = nullptr;
  std::size_t size = 0, total = 0;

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
    if (k > sizeof buf) return alone(p, k);
    std::memcpy(room(k), p, k);
    n += k;
  }
  // A text too long to gather goes out on its own.
  [[gnu::cold, gnu::noinline]] void alone(const char* p, std::size_t k) {
    spill();
    deliver(p, k);
  }
  // Writes what is gathered before the call's end: rare, where one call's
  // text is longer than the buffer.
  [[gnu::cold, gnu::noinline]] void spill() {
    if (n) deliver(buf, n);
    n = 0;
  }
  void end() {
    if (!out) {
      if (n) deliver(buf, n);
      if (size) to[total < size ? total : size - 1] = '\0';
      return;
    }
    if (!n && !locked) return;
    if (!locked) held = lock(out);
    if (n && !failed) detail::put(out, buf, n);
    unlock(out, held);
  }
  // Sends k characters where the call's text goes.
  void deliver(const char* p, std::size_t k) {
    if (!out) {
      std::size_t left = total < size ? size - 1 - total : 0;
      if (left) std::memcpy(to + total, p, k < left ? k : left);
      total += k;
      return;
    }
    if (!locked) held = lock(out);
    locked = true;
    if (failed) return;
    // A flush that fails inside a write may leave its count whole: the
    // error flag, newly set, tells.
    bool erred = failing(out);
    failed = !detail::put(out, p, k) || (!erred && failing(out));
  }
};

}  // namespace valueio::detail

#endif
