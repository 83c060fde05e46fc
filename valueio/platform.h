// What differs between the machines and C libraries that the value library
// runs on, in one place: the stream's lock with its unlocked reads, and the
// rounding of a real to its own type where the arithmetic is wider.
#ifndef VALUEIO_PLATFORM_H
#define VALUEIO_PLATFORM_H

#include <cfloat>
#include <cstdio>

namespace valueio {

// The stream's lock, held across the characters of one call.
inline void lock(std::FILE* f) {
  flockfile(f);
}
inline void unlock(std::FILE* f) {
  funlockfile(f);
}
// A character of a stream whose lock the caller holds.
inline int next(std::FILE* f) {
  return getc_unlocked(f);
}

// Whether reals are worked out wider than their type (x87 arithmetic:
// FLT_EVAL_METHOD 2), so that a result held in a register keeps bits that
// its type has not until it is stored.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
inline constexpr bool widereals = false;
#else
inline constexpr bool widereals = true;
#endif

// x rounded to T: where reals are wider, the store through volatile drops
// the bits that T has not.
template <class T>
inline T rounded(T x) {
  if constexpr (!widereals) return x;
  volatile T t = x;
  return t;
}

}  // namespace valueio

#endif
