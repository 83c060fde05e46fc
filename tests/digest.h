// A digest of what a table of cases gives, pinned in its test, so that a
// platform whose C library is not the reference (the GNU C library's
// printf and sscanf, which the library follows) is held to the same
// results as one where it is.
#ifndef TESTS_DIGEST_H
#define TESTS_DIGEST_H

#include <cstdint>
#include <string>

#ifdef __GLIBC__
inline constexpr bool reference = true;
#else
inline constexpr bool reference = false;
#endif

inline constexpr std::uint64_t unmixed = 14695981039346656037u;

// FNV-1a over the low n bytes of v, lowest first, whatever the byte order.
inline void mix(std::uint64_t& h, std::uint64_t v, int n = 8) {
  for (int i = 0; i < n; ++i) {
    h ^= v >> (8 * i) & 0xff;
    h *= 1099511628211u;
  }
}
// A text's bytes, then its length, so that no two lists of texts mix alike.
inline void mix(std::uint64_t& h, const std::string& s) {
  for (unsigned char c : s) mix(h, c, 1);
  mix(h, s.size());
}

#endif
