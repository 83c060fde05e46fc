// Checks of the library's own invariants.
#ifndef VALUEIO_INVARIANTS_H
#define VALUEIO_INVARIANTS_H

#include <cstdio>
#include <cstdlib>

namespace valueio::detail {

// The invariants that the comments state, checked where VALUEIO_CHECKS is
// defined (the dev and asan builds): a failure names the condition and
// stops the program.
[[noreturn]] inline void failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}
#ifdef VALUEIO_CHECKS
#define VALUEIO_CHECK(c) \
  ((c) ? void(0) : valueio::detail::failed(#c, __FILE__, __LINE__))
#else
#define VALUEIO_CHECK(c) void(0)
#endif

}  // namespace valueio::detail

#endif
