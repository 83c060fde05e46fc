// In-memory stand-ins for the console, for the stream forms of the routines
// (shared by the tests and the benchmarks).
#ifndef TESTS_STREAMS_H
#define TESTS_STREAMS_H

#ifdef _WIN32
#include <process.h>
#endif

#include <cstdio>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "valueio/valueio.h"

// A temporary file. The Windows C runtime's tmpfile names its files in
// the root folder, from a count of its own on which processes race; there
// each is the test's own, in the folder the test runs in, deleted when it
// is closed ("D").
#ifdef _WIN32
inline std::FILE* scratch() {
  static std::mutex one;
  static unsigned made;
  std::lock_guard<std::mutex> hold(one);
  char name[64];
  std::snprintf(name, sizeof name, "scratch-%d-%u.tmp", _getpid(), made++);
  return std::fopen(name, "w+bD");
}
#else
inline std::FILE* scratch() {
  return std::tmpfile();
}
#endif

// A stream that reads text; the caller closes it.
inline std::FILE* reading(const std::string& text) {
  std::FILE* f = scratch();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// What f wrote to the stream it was given: a temporary file, which every C
// library has, and in binary mode, so that Windows keeps each line end as
// the library wrote it. Each thread keeps its file, and reads back only
// what this call wrote.
template <class F>
std::string written(F f) {
  thread_local std::FILE* out = scratch();
  std::rewind(out);
  f(out);
  long n = std::ftell(out);
  std::rewind(out);
  std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  s.resize(std::fread(s.data(), 1, s.size(), out));
  std::clearerr(out);
  return s;
}

// A stream that throws its output away, without a system call and without
// allocating once it has its buffer, where the C library can make one (the
// GNU C library); elsewhere the system's null device.
#ifdef __GLIBC__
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
#else
inline std::FILE* discard() {
#ifdef _WIN32
  static std::FILE* f = std::fopen("NUL", "wb");
#else
  static std::FILE* f = std::fopen("/dev/null", "wb");
#endif
  return f;
}
#endif

// What snvpr gives for the same arguments as fvpr, through a buffer of the
// text's length: its bytes, or where it refuses them, the error lines that
// fvpr writes then.
inline std::string buffered(const char* label, const void* value,
                            const char* conv, const std::string& lines) {
  int n = snvpr(nullptr, 0, label, value, conv);
  if (n < 0)
    return lines == "vpr ERROR\n" || lines == "cf ERROR\nvpr ERROR\n"
               ? lines
               : "(refused)";
  std::string s(static_cast<std::size_t>(n) + 1, '!');
  if (snvpr(s.data(), s.size(), label, value, conv) != n || s.back() != '\0')
    return "(another count)";
  s.pop_back();
  return s;
}

// What vpr prints for a value behind a label: the value itself, or where a
// pointer is given (a text, or a value's address), what it points at. The
// buffer form must give the same bytes; where it does not, both are given.
template <class T>
std::string printed(const char* label, const T& v, const char* conv) {
  const void* value;
  if constexpr (std::is_pointer_v<T>)
    value = v;
  else
    value = &v;
  std::string s =
      written([&](std::FILE* out) { fvpr(out, label, value, conv); });
  std::string b = buffered(label, value, conv, s);
  return b == s ? s : "fvpr: \"" + s + "\", snvpr: \"" + b + "\"";
}
template <class T>
std::string printed(const T& v, const char* conv) {
  return printed("", v, conv);
}

#endif
