// What differs between the machines and C libraries that the value library
// runs on, in one place: the stream's lock with its unlocked reads and
// writes, the store into a stream's buffer, a lookup of 16 bytes at once, and
// the rounding of a real to its own type where the arithmetic is wider.
#ifndef VALUEIO_PLATFORM_H
#define VALUEIO_PLATFORM_H

#include <bit>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <cwchar>

#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif

// VALUEIO_PORTABLE builds the library in plain C++, without the lookup of
// 16 characters at once and the store into glibc's stream buffer below.
#if defined(__SSE2__) && !defined(VALUEIO_PORTABLE)
#define VALUEIO_LOOKUP 1
#include <cpuid.h>
#include <tmmintrin.h>
#elif defined(__aarch64__) && !defined(VALUEIO_PORTABLE)
#define VALUEIO_LOOKUP 1
#include <arm_neon.h>
#endif

// The GNU C library from 2.32 on tells whether the process has one thread.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 32)
#include <sys/single_threaded.h>
#define VALUEIO_THREADS_TOLD 1
#endif

// The digits rest on IEEE arithmetic done as it is written, which
// -ffast-math gives up.
#ifdef __FAST_MATH__
#error "the value library needs IEEE arithmetic: build it without -ffast-math"
#endif

namespace valueio::detail {

// The stream's lock, held across the characters of one call, and a
// character of a stream whose lock the caller holds: POSIX's calls, and
// the Windows C runtime's own names for them. lock() gives whether it took
// the lock, for unlock() to know.
#if defined(__MINGW32__) && !defined(_UCRT)
// The runtime's own lock, the one its fwrite takes: the _lock_file that
// mingw-w64 links in for msvcrt.dll is a stand-in of its own for old
// runtimes, which does not keep out the runtime's fwrite (seen under wine).
// The declarations stand in for <windows.h>, whose macros (near, far)
// would reach the sources.
extern "C" __declspec(dllimport) void* __stdcall GetModuleHandleA(const char*);
extern "C" __declspec(dllimport) void* __stdcall GetProcAddress(void*,
                                                                const char*);
using filelock = void (*)(std::FILE*);
// Looked up once, and kept where a relaxed atomic load finds it (see
// shuffles() for why no static is set up on first use).
inline filelock runtime(filelock& kept, const char* name, filelock otherwise) {
  filelock own = __atomic_load_n(&kept, __ATOMIC_RELAXED);
  if (!own) {
    void* f = GetProcAddress(GetModuleHandleA("msvcrt.dll"), name);
    own = f ? reinterpret_cast<filelock>(f) : otherwise;
    __atomic_store_n(&kept, own, __ATOMIC_RELAXED);
  }
  return own;
}
inline bool lock(std::FILE* f) {
  static filelock kept = nullptr;
  runtime(kept, "_lock_file", _lock_file)(f);
  return true;
}
inline void unlock(std::FILE* f, bool) {
  static filelock kept = nullptr;
  runtime(kept, "_unlock_file", _unlock_file)(f);
}
inline int next(std::FILE* f) {
  return _getc_nolock(f);
}
#elif defined(_WIN32)
inline bool lock(std::FILE* f) {
  _lock_file(f);
  return true;
}
inline void unlock(std::FILE* f, bool) {
  _unlock_file(f);
}
inline int next(std::FILE* f) {
  return _getc_nolock(f);
}
#else
// ThreadSanitizer does not see the stream's lock, under which the writes
// into a stream's buffer are ordered: it is told.
#if defined(__SANITIZE_THREAD__)
#define VALUEIO_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VALUEIO_TSAN 1
#endif
#endif
#ifdef VALUEIO_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif
// A process of one thread has no other to keep out, which the GNU C
// library tells (and then skips its own locks); it stays so until the
// thread starts another, which a stream's own functions could do while the
// lock is not held: so unlock() is told whether lock() took it.
inline bool alone() {
#ifdef VALUEIO_THREADS_TOLD
  return __libc_single_threaded;
#else
  return false;
#endif
}
inline bool lock(std::FILE* f) {
  if (alone()) return false;
  flockfile(f);
#ifdef VALUEIO_TSAN
  __tsan_acquire(f);
#endif
  return true;
}
inline void unlock(std::FILE* f, bool held) {
  if (!held) return;
#ifdef VALUEIO_TSAN
  __tsan_release(f);
#endif
  funlockfile(f);
}
inline int next(std::FILE* f) {
  return getc_unlocked(f);
}
#endif

#ifdef VALUEIO_CHECKS
// How many writes went each way, for the tests to see: [0] stored into the
// stream's buffer, [1] through the C library's write.
inline unsigned long writes[2];
inline void taken(int way) {
  __atomic_fetch_add(&writes[way], 1, __ATOMIC_RELAXED);
}
#else
inline void taken(int) {}
#endif

#if defined(__GLIBC__) && !defined(VALUEIO_PORTABLE)
// Whether n characters go straight into the stream's buffer, where n
// putc_unlocked calls would put them. glibc's putc_unlocked is an inline
// function of its public header, compiled into programs: it stores at
// _IO_write_ptr while that is below _IO_write_end, so that bound is part
// of the library's binary interface. Below it, fwrite too only copies the
// bytes and moves the pointer on. Where the stream's own code must run,
// the bound holds no room, or the call goes to fwrite all the same:
// - an unbuffered stream, and one after reading, keep no room below it;
// - a line-buffered one keeps none either, but for one made so by setvbuf
//   after output, whose room stays until its next flush and whose line
//   ends must go out: __flbf tells;
// - a stream not yet oriented is oriented by fwrite, and a wide one takes
//   no bytes: fwide tells.
// A full buffer, or one that a call's text does not fit, is fwrite's too.
inline bool fits(std::FILE* f, std::size_t n) {
  return f->_IO_write_ptr < f->_IO_write_end &&
         static_cast<std::size_t>(f->_IO_write_end - f->_IO_write_ptr) >= n &&
         fwide(f, 0) < 0 && !__flbf(f);
}
#endif

// Writes n characters to a stream whose lock the caller holds, or that no
// other thread can reach (lock() said so), into its buffer where they fit
// there, else through the C library's own call: it keeps the stream's
// buffering, a line-buffered stream's line ends among it. Gives whether
// they all went. The old msvcrt.dll has no unlocked form; its fwrite takes
// the lock that the thread holds once more.
inline bool put(std::FILE* f, const char* p, std::size_t n) {
#if defined(__GLIBC__) && !defined(VALUEIO_PORTABLE)
  if (fits(f, n)) {
    taken(0);
    std::memcpy(f->_IO_write_ptr, p, n);
    f->_IO_write_ptr += n;
    return true;
  }
#endif
  taken(1);
#if defined(__GLIBC__)
  return fwrite_unlocked(p, 1, n, f) == n;
#elif defined(_WIN32) && !(defined(__MINGW32__) && !defined(_UCRT))
  return _fwrite_nolock(p, 1, n, f) == n;
#else
  return std::fwrite(p, 1, n, f) == n;
#endif
}

// Whether the stream's error flag is set, its lock held.
inline bool failing(std::FILE* f) {
#if defined(__GLIBC__)
  return ferror_unlocked(f);
#else
  return std::ferror(f);
#endif
}

// 16 characters as one vector, and a lookup of 16 of them at once in a
// table of 16 bytes (index c gives table[c], every index below 16), where
// the machine has one that both compilers name alike: SSSE3's byte
// shuffle, which not every x86-64 has (shuffles() asks the processor), and
// AArch64's table lookup. Elsewhere, and in a portable build, a text is
// read a word at a time. No routine takes or gives a vector by value:
// where the machine has no vector registers, that would change how the
// call passes it.
#ifdef VALUEIO_LOOKUP
using chunk = unsigned char __attribute__((vector_size(16)));
#if defined(__SSE2__)
#define VALUEIO_SHUFFLES [[gnu::target("ssse3")]]
// The answer is kept where a relaxed atomic load finds it, from a start
// that is known to be unknown: a static set up on first use (or a
// std::atomic, with clang) would bring in the C++ runtime, and with it its
// exceptions, to every program.
inline bool shuffles() {
  static signed char has = -1;
  signed char h = __atomic_load_n(&has, __ATOMIC_RELAXED);
  if (h < 0) {
    unsigned a, b, c, d;
    h = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3);
    __atomic_store_n(&has, h, __ATOMIC_RELAXED);
  }
  return h;
}
VALUEIO_SHUFFLES inline void lookup(chunk& to, const chunk& table,
                                    const chunk& at) {
  to = std::bit_cast<chunk>(_mm_shuffle_epi8(std::bit_cast<__m128i>(table),
                                             std::bit_cast<__m128i>(at)));
}
#else
#define VALUEIO_SHUFFLES
inline bool shuffles() {
  return true;
}
inline void lookup(chunk& to, const chunk& table, const chunk& at) {
  to = std::bit_cast<chunk>(vqtbl1q_u8(std::bit_cast<uint8x16_t>(table),
                                       std::bit_cast<uint8x16_t>(at)));
}
#endif
#endif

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

}  // namespace valueio::detail

#endif
