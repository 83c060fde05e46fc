// Reading a conversion text at run time: its letters' marks in one pass,
// fast on long texts, and then its form.
#ifndef VALUEIO_CONVERSION_H
#define VALUEIO_CONVERSION_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "valueio/kinds.h"

namespace valueio::detail {

// The form of conv, after writing "cf ERROR" to out where it selects no
// kind.
form readtext(std::FILE* out, const char* conv);

// The letters' marks as 32-bit words, which an or takes straight from
// memory.
inline constexpr auto marks = [] {
  std::array<std::uint32_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = letters[c];
  return t;
}();

// The letters' marks read from a character's two halves: for the first
// eight marks, the byte low[c & 15] & high[c >> 4]; for the others, the
// same from a second pair. It serves because the characters of each mark
// are all the pairs of some low and some high halves (e, f and g and their
// capitals: lows 5 to 7, highs 4 and 6).
struct halves {
  std::array<unsigned char, 16> low{}, high{};
};
constexpr halves halftables(int from) {
  halves t;
  for (int c = 0; c < 256; ++c)
    for (int b = 0; b < 8; ++b)
      if (letters[c] >> (from + b) & 1) {
        t.low[c & 15] |= static_cast<unsigned char>(1 << b);
        t.high[c >> 4] |= static_cast<unsigned char>(1 << b);
      }
  return t;
}
inline constexpr halves firsthalves = halftables(0), lasthalves = halftables(8);
constexpr bool halvesserve() {
  for (int c = 0; c < 256; ++c) {
    unsigned first = firsthalves.low[c & 15] & firsthalves.high[c >> 4];
    unsigned last = lasthalves.low[c & 15] & lasthalves.high[c >> 4];
    if ((first | last << 8) != letters[c]) return false;
  }
  return true;
}
static_assert(halvesserve(), "a mark's characters are no pairs of halves");

#ifdef VALUEIO_LOOKUP
// seen() of the n >= 16 characters of s, 16 at a time, where shuffles().
unsigned seenlookup(const char* s, std::size_t n);
#endif

// seen() at run time, which also finds the text's end: the usual short
// texts a character at a time; a long one whole, 16 characters a step,
// where the machine can look up 16 at once, else the rest of it eight a
// step, taken from one word, in four chains of ors that do not wait on
// each other.
[[gnu::always_inline]] inline unsigned seenfast(const char* s,
                                                const char*& end) {
  unsigned first = 0;
  for (const char* p = s; p < s + 8; ++p) {
    if (!*p) {
      end = p;
      return first;
    }
    first |= letter(*p);
  }
  std::size_t n = 8 + std::strlen(s + 8), i = 8;
  end = s + n;
#ifdef VALUEIO_LOOKUP
  if (n >= 16 && shuffles()) return seenlookup(s, n);
#endif
  std::uint32_t a = first, b = 0, c = 0, d = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s + i, 8);  // the order of the bytes plays no part
    a |= marks[w & 255] | marks[w >> 32 & 255];
    b |= marks[w >> 8 & 255] | marks[w >> 40 & 255];
    c |= marks[w >> 16 & 255] | marks[w >> 48 & 255];
    d |= marks[w >> 24 & 255] | marks[w >> 56];
  }
  for (; i < n; ++i) a |= marks[static_cast<unsigned char>(s[i])];
  return a | b | c | d;
}

// The form of conv, without the report, inline where it is read.
[[gnu::always_inline]] inline form readtext(const char* conv) {
  const char* end;
  unsigned marks = seenfast(conv, end);
  return read(conv, marks, end);
}

// Whether a form that a caller's program built is laid out as this
// library lays one out; the routines read one of another layout again from
// its text. A form is never copied whole: the caller's program may have
// stored it a field at a time, which a copy would load again in wider
// pieces, and a processor waits for such loads.
inline bool ours(const form& f) {
  return f.version == formversion;
}

}  // namespace valueio::detail

#endif
