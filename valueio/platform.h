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

// x rounded to T. Where reals are worked out wider than their type (x87
// arithmetic: FLT_EVAL_METHOD 2), a result held in a register keeps bits
// that T has not until it is stored; the store through volatile drops them.
template <class T>
inline T rounded(T x) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  return x;
#else
  volatile T t = x;
  return t;
#endif
}

}  // namespace valueio

#endif
