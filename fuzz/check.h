// A check that fails the fuzz run whatever the build's assertions.
#ifndef FUZZ_CHECK_H
#define FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

// Prints the place and the condition's text to stderr, then aborts, which libFuzzer reports as a
// crash. The do-while makes it one statement, so an unbraced if can take an else after it.
#define CHECK(cond)                                                         \
  do {                                                                      \
    if (!(cond)) {                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                   #cond);                                                  \
      std::abort();                                                         \
    }                                                                       \
  } while (0)

#endif
