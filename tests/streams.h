// In-memory stand-ins for the console, for the stream forms of the routines.
#ifndef TESTS_STREAMS_H
#define TESTS_STREAMS_H

#include <cstdio>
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
  std::FILE* out = std::tmpfile();
  f(out);
  std::string s;
  std::rewind(out);
  for (int c; (c = std::getc(out)) != EOF;) s += static_cast<char>(c);
  std::fclose(out);
  return s;
}

#endif
