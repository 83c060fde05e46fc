// Writing digits: the room a number's text takes, powers of ten, decimal
// digits two at a time, digit groups, capitals and blanks.
#ifndef VALUEIO_DIGITS_H
#define VALUEIO_DIGITS_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace valueio::detail {

// The output text holds whatever an accepted format prints, with its commas,
// whole. The longest is a double in fixed notation: a sign, 309 integer
// digits with 102 commas, the point and 511 decimals, 924 characters. Below
// that come an integer (at most 511 digits with 170 commas, or a 511-wide
// field), a g (511 significant digits in all, with at most 102 commas), an e
// (1 + 1 + 1 + 511 + 5) and an a ("-0x1." + 511 + "p-1022"); a width only
// pads a shorter text, an automatic format has at most 10 decimals, and a
// text needs no buffer.
constexpr std::size_t numsize = 1024;

// 10^0 to 10^19, each exact in 64 bits.
constexpr std::uint64_t tens[] = {1u,
                                  10u,
                                  100u,
                                  1000u,
                                  10000u,
                                  100000u,
                                  1000000u,
                                  10000000u,
                                  100000000u,
                                  1000000000u,
                                  10000000000u,
                                  100000000000u,
                                  1000000000000u,
                                  10000000000000u,
                                  100000000000000u,
                                  1000000000000000u,
                                  10000000000000000u,
                                  100000000000000000u,
                                  1000000000000000000u,
                                  10000000000000000000u};

// "00" to "99".
inline constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343"
    "53637383940414243444546474849505152535455565758596061626364656667686970"
    "71727374757677787980818283848586878889909192939495969798990";

// The decimal digits of v, written backwards from end, two at a time:
// gives where they start.
inline char* backwards(char* end, std::uint32_t v) {
  while (v >= 100) {
    end -= 2;
    std::memcpy(end, pairs + v % 100 * 2, 2);
    v /= 100;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, pairs + v * 2, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// The same for a 64-bit v: each eight digits below the first come from a
// 32-bit remainder, as two halves of four that do not wait on each other,
// so that few steps wait on a 64-bit division.
inline char* backwards(char* end, std::uint64_t v) {
  while (v >= 100000000) {
    auto low = static_cast<std::uint32_t>(v % 100000000);
    std::uint32_t a = low / 10000, b = low % 10000;
    v /= 100000000;
    end -= 8;
    std::memcpy(end, pairs + a / 100 * 2, 2);
    std::memcpy(end + 2, pairs + a % 100 * 2, 2);
    std::memcpy(end + 4, pairs + b / 100 * 2, 2);
    std::memcpy(end + 6, pairs + b % 100 * 2, 2);
  }
  return backwards(end, static_cast<std::uint32_t>(v));
}

// ",000" to ",999": each group of three digits behind its comma.
inline constexpr auto groups = [] {
  std::array<char, 4000> t{};
  for (int i = 0; i < 1000; ++i) {
    t[4 * i] = ',';
    t[4 * i + 1] = static_cast<char>('0' + i / 100);
    t[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    t[4 * i + 3] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The decimal digits of v with a comma before each group of three, written
// backwards from end a group at a time: gives where they start. Each byte
// is written once, in place, and never read back: a load of bytes stored
// in smaller pieces waits for them.
template <class U>
inline char* groupedbackwards(char* end, U v) {
  for (; v >= 1000; v /= 1000) {
    end -= 4;
    std::memcpy(end, groups.data() + v % 1000 * 4, 4);
  }
  auto u = static_cast<unsigned>(v);
  if (u >= 100) {
    end -= 3;
    std::memcpy(end, groups.data() + u * 4 + 1, 3);
  } else if (u >= 10) {
    end -= 2;
    std::memcpy(end, pairs + u * 2, 2);
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// The count of q's decimal digits: log10(2) is just over 1233 / 4096 (by
// 5e-6).
inline int length(std::uint64_t q) {
  q |= 1;
  int t = std::bit_width(q) * 1233 >> 12;
  return t + 1 - (q < tens[t]);
}

// The n digits from p, with a comma before each group of three if asked.
// The first group is copied as 4 characters, so 3 more of p must be
// readable and 3 more of to writable.
inline char* withcommas(char* to, const char* p, std::size_t n, bool commas) {
  std::size_t first = commas ? (n - 1) % 3 + 1 : n;
  if (first <= 4)
    std::memcpy(to, p, 4);
  else
    std::memcpy(to, p, first);
  to += first;
  for (std::size_t i = first; i < n; i += 3) {
    *to++ = ',';
    std::memcpy(to, p + i, 3);
    to += 3;
  }
  return to;
}

// Puts the small letters of [p, end) in capitals, whatever the locale: the
// texts of a real's capital conversions, E, F, G and A.
inline void capitals(char* p, const char* end) {
  for (; p < end; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// Blanks are copied sixteen at a time.
inline constexpr char sixteen[] = "                ";

// n blanks from to, none where n <= 0, which has room for 15 more: gives
// their end.
inline char* spaces(char* to, int n) {
  for (int i = 0; i < n; i += 16) std::memcpy(to + i, sixteen, 16);
  return n > 0 ? to + n : to;
}

}  // namespace valueio::detail

#endif
