// What the value library's sources share and callers do not see.
#ifndef VALUEIO_INTERNAL_H
#define VALUEIO_INTERNAL_H

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended.h"
#include "platform.h"
#include "valueio/core.h"
#include "valueio/kinds.h"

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

// The output text holds whatever an accepted format prints, with its commas,
// whole. The longest is a double in fixed notation: a sign, 309 integer
// digits with 102 commas, the point and 511 decimals, 924 characters. Below
// that come an integer (at most 511 digits with 170 commas, or a 511-wide
// field), a g (511 significant digits in all, with at most 102 commas), an e
// (1 + 1 + 1 + 511 + 5) and an a ("-0x1." + 511 + "p-1022"); a width only
// pads a shorter text, an automatic format has at most 10 decimals, and a
// text needs no buffer.
constexpr std::size_t numsize = 1024;

// One pass over a conversion text: its kind (-1 after writing "cf ERROR"
// to out), whether it holds a "%", a line end and an e or E, its first
// real conversion letter (one of e E f F g G), if any, and its end.
struct scan {
  std::int8_t kind;
  bool pct, newline, e;
  const char* realat;  // the first real conversion letter, or null
  const char* end;     // the text's NUL
};
scan look(std::FILE* out, const char* conv);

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

// look() without the report, inline where it is called.
[[gnu::always_inline]] inline scan look(const char* conv) {
  const char* end;
  unsigned marks = seenfast(conv, end);
  const char* realat = nullptr;
  if (marks & real_)
    for (realat = conv; !(letter(*realat) & real_);) ++realat;
  return {kinds[marks & deciding_],
          (marks & pct_) != 0,
          (marks & nl_) != 0,
          (marks & e_) != 0,
          realat,
          end};
}

// What one call prints, gathered to go out in one write, which the stream
// keeps whole, when it fits. What does not fit goes out in several, under
// the stream's lock, taken at the first of them: the call's output stays
// one unit among other threads' all the same.
struct sink {
  explicit sink(std::FILE* f) : out(f) {}
  std::FILE* out;
  char buf[numsize + 128];
  std::size_t n = 0;
  bool locked = false, held = false;

  // Room for k more characters, at most the buffer's size.
  char* room(std::size_t k) {
    VALUEIO_CHECK(k <= sizeof buf);
    if (n + k > sizeof buf) spill();
    return buf + n;
  }
  template <std::size_t N>
  void put(const char (&literal)[N]) {
    put(literal, N - 1);
  }
  void put(const char* p, std::size_t k) {
    if (k > sizeof buf) {  // too long to gather: it goes out on its own
      spill();
      detail::put(out, p, k);
      return;
    }
    std::memcpy(room(k), p, k);
    n += k;
  }
  // Writes what is gathered before the call's end.
  void spill() {
    if (!locked) held = lock(out);
    locked = true;
    if (n) detail::put(out, buf, n);
    n = 0;
  }
  void end() {
    if (!n && !locked) return;
    if (!locked) held = lock(out);
    if (n) detail::put(out, buf, n);
    unlock(out, held);
  }
};

// What vpr prints, the error lines included, gathered into o.
void render(sink& o, const char* label, const void* value, const char* conv);

// The double of a float's bits. A number widens exactly on every FPU; a NaN
// is worked out on its bits, since some FPUs (RISC-V's) give every NaN they
// widen the same sign and payload: it keeps both, quieted, as x86-64's
// conversion keeps them.
inline double widen(std::uint32_t f) {
  float x = std::bit_cast<float>(f);
  if (x == x) return x;
  return std::bit_cast<double>(std::uint64_t{f >> 31} << 63 |
                               0x7ff8000000000000u |  // quiet
                               std::uint64_t{f & 0x3fffff} << 29);
}

// A real kind's value, a float's widened to a double.
inline double widened(const void* value, int kind) {
  if (single(kind)) {
    std::uint32_t f;
    std::memcpy(&f, value, sizeof f);
    return widen(f);
  }
  double d;
  std::memcpy(&d, value, sizeof d);
  return d;
}

// Every integer row is of 1, 2 or 4 bytes: integral() reads no other size,
// and the plain writer's digits are those of 32 bits.
constexpr bool integersfit() {
  for (const kindrow& r : kindtable)
    if (r.integer && r.size != 1 && r.size != 2 && r.size != 4) return false;
  return true;
}
static_assert(integersfit(), "an integer row of a size integral() cannot read");

// An integer kind's value, a char's as signed.
inline std::int64_t integral(const void* value, int kind) {
  auto load = [value](auto v) {
    std::memcpy(&v, value, sizeof v);
    return static_cast<std::int64_t>(v);
  };
  bool sign = row(kind).sign;
  switch (row(kind).size) {
    case 1: return sign ? load(std::int8_t{}) : load(std::uint8_t{});
    case 2: return sign ? load(std::int16_t{}) : load(std::uint16_t{});
    default: return sign ? load(std::int32_t{}) : load(std::uint32_t{});  // 4
  }
}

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

// The count of q's decimal digits: log10(2) is a hair over 1233 / 4096.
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

// |v| with some number of decimals, rounded as printf rounds it: its whole
// part, and its decimals as one number below 10^places. Known is for the
// precision search to say whether it could tell them.
struct fixedparts {
  std::uint64_t whole, decimals;
  bool known;
};

// v in fixed notation with places decimals (at most 10), its integer digits
// grouped by commas if asked, padded with blanks to the width as printf
// pads it (on the right if left), from to, NUL-terminated: to has room for
// the width and 48 characters more. Gives the NUL's place; null where v's
// digits need the exact expansion (|v| >= 2^64), or v is not finite.
char* fixed(char* to, double v, int places, bool commas, int width = 0,
            bool left = false);

// The decimal digits of a finite a >= 0, exactly: a = 0.d[0]d[1]... times
// 10^point, and sticky when nonzero digits follow the count written. With
// fixed they run to the (n + 1)th decimal, otherwise to the (n + 1)th
// significant digit, and a few more; d has room for 1,100 characters.
struct expansion {
  int count, point;
  bool sticky;
};
expansion expand(double a, char* d, bool fixed, int n);

// Rounds the digits to their first keep as printf does, to nearest, ties
// to even; a carry out of the first makes them one longer, and moves the
// point. Gives their count.
int roundoff(char* d, expansion& x, int keep);

// What "%.{places}" and the letter (e, f or g) print for a finite v, with
// printf's "#" if alt, from the exact digits, in at most 1,024 characters
// (see numsize): gives its end, without a NUL.
char* exacttext(char* to, double v, char letter, int places, bool alt);

// What the directive of a caller's format (from just after its "%", as the
// checks passed it) prints for the value of a kind other than the text
// kind, into num with its numsize characters of room: gives its end. With
// commas, the decimal digits of an integer of 16 bits or more, and of a
// real's e, f or g text, are grouped as group() would group printf's text.
// The text ends at a NUL, as a char of 0 printed with %c makes, and one
// is written at its end.
char* formatted(char* num, const char* directive, int kind, const void* value,
                bool commas = false);

// The same for a text: what goes before it, its length and what comes
// after, as blanks.
struct padded {
  std::size_t before, len, after;
};
padded textwidth(const char* directive, const char* text);

// A number's text as strtod reads it: its sign, whether it is hexadecimal,
// its digits with at most one point in [digits, end), after the 0x of a
// hexadecimal one, and the power that follows, of ten or, when
// hexadecimal, of two.
struct numeral {
  bool neg, hex;
  const char *digits, *end;
  long exp;
};

// The numeral rounded once to the nearest double or float, ties to even.
template <class T>
T fromtext(const numeral& n);

// The number at the start of s, as the C library's formatted input reads
// it with "%lf" (T double) or "%f" (T float), or an integer with "%ld" or
// "%lu" at 64 bits: white space first, then the longest text that can
// begin a number. Tells whether it converted one, and how many characters
// it took from s, which can be more than the number itself (as "1e+").
template <class T>
bool readreal(const char* s, T& v, std::size_t& used);
bool readinteger(const char* s, bool sign, std::uint64_t& v, std::size_t& used);

// The decimals of prec, for a real of the given kind and conversion letter.
// With f or F and somewhere to put them, also the parts of the text with
// that many decimals, where the search tells them (see fixedparts).
int decimals(const void* value, int kind, char letter,
             fixedparts* parts = nullptr);

// The grouped fixed text of the parts of |v|'s text with places decimals,
// its sign given apart, into num with its numsize characters of room:
// gives its end. The parts come one by one, not as a fixedparts, which the
// call would copy with loads wider than the stores that wrote it.
char* groupedfixed(char* num, bool neg, std::uint64_t whole,
                   std::uint64_t decimals, int places);

// A real's text by its letter with the decimals of prec, its integer digits
// grouped, into num with its numsize characters of room: gives its end. An
// f text's digits come from the search itself, where it tells them.
[[gnu::always_inline]] inline char* autotext(char* num, const void* value,
                                             int kind, char letter) {
  fixedparts n;
  int places = decimals(value, kind, letter, &n);
  double v = widened(value, kind);
  if (n.known)
    return groupedfixed(num, std::signbit(v), n.whole, n.decimals, places);
  return realtext(num, num + numsize, v, letter, places, true);
}

// The engineering text of a real: writes into num (numsize characters of
// room) the mantissa with its commas and its exponent (" E3"), and gives
// their end, without a NUL. A value that is not finite keeps its text:
// null.
char* eng(char* num, int kind, const void* value);

// 10^n rounded to a double, for -323 <= n <= 308, and to the extended
// format, for |n| <= 360; each the nearest, as a correctly rounded pow would
// give it.
double ten(int n);
ext tenx(int n);

// floor(e log10(2)) for a's binary exponent e (a finite and above 0):
// a's decade, or one below.
inline int twos(double a) {
  fields f = fieldsof(a);
  int e2 = f.exp - fields::bias;
  if (f.exp == 0) e2 = std::bit_width(f.frac) - fields::shift;  // subnormal
  return e2 * 78913 >> 18;  // exact for every exponent of a double
}

// floor(log10(a)) for a finite a > 0, or one more where a is the double
// just below a power of ten that rounds down.
inline int decade(double a) {
  int x = twos(a);
  return x < 308 && a >= ten(x + 1) ? x + 1 : x;
}

// The least double whose logarithm, as the GNU C library's log10 rounds
// it, has x as its floor, for -323 <= x <= 308: a little below 10^x.
double logthreshold(int x);

// floor(log10(a)) as the GNU C library's log10 gives it, for a finite
// a > 0, on every machine.
inline int logarithm(double a) {
  int x = twos(a);
  return x < 308 && a >= logthreshold(x + 1) ? x + 1 : x;
}

// Digit grouping of the integer part of the number's text in s, which
// holds at most numsize characters and its room ends at end. Gives the
// NUL's place.
char* group(char* s, char* end);

}  // namespace valueio::detail

#endif
