// In-memory stand-ins for the console, for the stream forms of the routines
// (shared by the tests and the benchmarks).
#ifndef TESTS_STREAMS_H
#define TESTS_STREAMS_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// A stream that reads text; the caller closes it.
inline std::FILE* reading(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// What f wrote to the stream it was given.
template <class F>
std::string written(F f) {
  char* buf = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buf, &size);
  f(out);
  std::fclose(out);
  std::string s(buf, size);
  std::free(buf);
  return s;
}

// A stream that throws its output away without a system call, and without
// allocating once it has its buffer.
inline std::FILE* discard() {
  static cookie_io_functions_t io = {
      nullptr,
      [](void*, const char*, std::size_t n) -> ssize_t {
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr};
  static std::FILE* f = fopencookie(nullptr, "w", io);
  return f;
}

#endif
