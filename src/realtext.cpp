// A real's text as printf prints it with a precision, in small letters, and
// the grouping of a number's integer digits by commas. The fixed notation
// of most values comes from two whole numbers, the whole part and the
// decimals, and the general one from its digits as one; the exact digits
// serve the rest.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "decade.h"
#include "digits.h"
#include "exactdigits.h"
#include "extended.h"
#include "invariants.h"
#include "realtext.h"
#include "valueio/kinds.h"

namespace valueio::detail {

namespace {

// A number's digits (at most 20 whole ones, below 2^64, and 10 decimals)
// are written back from digitend, in a buffer of digitroom: the parts of a
// text are copied from it in blocks of 16 characters, and its first group
// as 4.
constexpr int digitend = 32, digitroom = digitend + 16;

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// n / den rounded to nearest, ties to even.
std::uint64_t dividedround(std::uint64_t n, std::uint64_t den) {
  std::uint64_t q = n / den, r = n % den;
  return q + (r > den - r || (r == den - r && (q & 1)));
}

// n / 2^shift, for 0 < shift, rounded to nearest, ties to even, where
// the quotient fits 64 bits (n.hi >> shift is 0 where shift < 64).
[[gnu::always_inline]] inline std::uint64_t shifted(valueio::u128 n,
                                                    int shift) {
  if (shift >= 128) return 0;  // n is below 2^117: below half of 2^shift
  std::uint64_t q;
  valueio::u128 rest, half{0, 0};
  if (shift < 64) {
    q = n.hi << (64 - shift) | n.lo >> shift;
    rest = {0, n.lo & ((std::uint64_t{1} << shift) - 1)};
    half.lo = std::uint64_t{1} << (shift - 1);
  } else {
    q = n.hi >> (shift - 64);
    rest = {shift == 64 ? 0 : n.hi & ((std::uint64_t{1} << (shift - 64)) - 1),
            n.lo};
    (shift == 64 ? half.lo : half.hi) = std::uint64_t{1}
                                        << (shift - (shift == 64 ? 1 : 65));
  }
  bool high = rest.hi == half.hi;
  bool more = (rest.hi > half.hi) | (high & (rest.lo > half.lo));
  bool tie = high & (rest.lo == half.lo);
  return q + (more | (tie & (q & 1)));
}

// |v| = m 2^-shift exactly, for a finite v; false where v is not finite.
[[gnu::always_inline]] inline bool exactly(double v, std::uint64_t& m,
                                           int& shift) {
  fields f = fieldsof(v);
  if (f.exp == fields::top) return false;
  m = f.frac | (f.exp ? fields::hidden : 0);
  shift = fields::shift - (f.exp ? f.exp : 1);
  return true;
}

// |v| 10^d, for -19 <= d <= 19, rounded to a whole number as printf rounds
// it: with |v| = m 2^-shift, this is m 10^d, or m / 10^-d, shifted and
// rounded to nearest, ties to even. False where a step would not fit 64
// bits, or v is not finite.
[[gnu::always_inline]] inline bool scaledint(double v, int d,
                                             std::uint64_t& q) {
  std::uint64_t m;
  int shift;
  if (!exactly(v, m, shift)) return false;
  if (d < 0) {
    std::uint64_t den = tens[-d];
    if (shift <= 0) {  // a whole number: m 2^-shift, below 2^64
      if (-shift > 11) return false;
      q = dividedround(m << -shift, den);
    } else {  // m / (10^-d 2^shift)
      if (shift >= 64 || den >> (64 - shift)) return false;
      q = dividedround(m, den << shift);
    }
    return true;
  }
  if (shift < 0) return false;
  valueio::u128 n = valueio::mul(m, tens[d]);  // below 2^117
  if (shift == 0) {
    q = n.lo;
    return !n.hi;
  }
  if (shift < 64 && n.hi >> shift) return false;
  // A carry out of 64 bits leaves 0 where n >> shift was all ones, which
  // takes a shift below 64 and n above 2^64; a true 0 there has n.hi 0.
  q = shifted(n, shift);
  return q != 0 || n.hi == 0 || shift >= 64;
}

// |v| with places decimals (0 to 10), rounded as printf rounds it, in
// parts: the decimals are the fraction's bits, the low shift bits of m,
// times 10^places, shifted and rounded; a carry goes to the whole part.
// Not known where the whole part would not fit 64 bits, or v is not finite.
[[gnu::always_inline]] inline fixedparts split(double v, int places) {
  std::uint64_t m;
  int shift;
  if (!exactly(v, m, shift)) return {0, 0, false};
  if (shift <= 0) {  // a whole number: m 2^-shift
    if (-shift > 11) return {0, 0, false};
    return {m << -shift, 0, true};
  }
  if (places == 0)  // where a tie goes is the whole part's to say
    return {shifted({0, m}, shift), 0, true};
  std::uint64_t whole = shift < 64 ? m >> shift : 0;
  std::uint64_t bits = shift < 64 ? m & ((std::uint64_t{1} << shift) - 1) : m;
  // below 2^shift 10^places, so the quotient is at most 10^places
  std::uint64_t decimals = shifted(valueio::mul(bits, tens[places]), shift);
  bool carry = decimals == tens[places];
  return {whole + carry, carry ? 0 : decimals, true};
}

// fixed() and groupedfixed() themselves, from the parts of |v|'s text,
// inline in their callers here.
[[gnu::always_inline]] inline char* fixedtext(char* to, bool neg,
                                              std::uint64_t whole,
                                              std::uint64_t decimals,
                                              int places, bool commas,
                                              int width, bool left) {
  VALUEIO_CHECK(places >= 0 && places <= 10 && width < int{maxfield});
  VALUEIO_CHECK(decimals < tens[places]);
  // the decimals behind their leading zeros, and the whole part before them
  char d[digitroom];
  std::memset(d, '0', sizeof d);
  char* end = d + digitend;
  if (places) backwards(end, decimals);
  const char* p = backwards(end - places, whole);
  std::size_t lead = static_cast<std::size_t>(end - p - places);
  // the width counts the text as printf has it, before the commas
  int fill =
      width ? width - static_cast<int>(neg + lead) - (places ? places + 1 : 0)
            : 0;
  if (fill > 0 && !left) to = spaces(to, fill);
  *to = '-';
  to = withcommas(to + neg, p, lead, commas);
  *to = '.';
  to += places != 0;
  std::memcpy(to, end - places, 16);
  to += places;
  if (fill > 0 && left) to = spaces(to, fill);
  *to = '\0';
  return to;
}

// The exponent of an e text: its sign and at least two digits.
char* exponent(char* to, int x) {
  *to++ = 'e';
  *to++ = x < 0 ? '-' : '+';
  unsigned ax = static_cast<unsigned>(x < 0 ? -x : x);
  if (ax < 10) *to++ = '0';
  char ex[4];
  const char* s = backwards(ex + sizeof ex, ax);
  std::size_t n = static_cast<std::size_t>(ex + sizeof ex - s);
  std::memcpy(to, s, n);
  return to + n;
}

// The n digits from p, then a point and the k after them where k > 0 (or
// alt); gives the end.
char* point(char* to, const char* p, int n, int k, bool alt) {
  std::memcpy(to, p, static_cast<std::size_t>(n));
  to += n;
  if (k > 0 || alt) *to++ = '.';
  if (k > 0) std::memcpy(to, p + n, static_cast<std::size_t>(k));
  return to + (k > 0 ? k : 0);
}

// Drops the trailing zeros of a fraction, and its point if nothing is left
// of it, in [from, to).
char* trim(char* from, char* to) {
  if (!std::memchr(from, '.', static_cast<std::size_t>(to - from))) return to;
  while (to[-1] == '0') --to;
  if (to[-1] == '.') --to;
  return to;
}

// v in the general notation with sig significant digits (1 to 10): the
// digits are |v| 10^d rounded for the d that leaves exactly sig of them,
// which gives the exponent x of the scientific text; printf writes that
// text when x < -4 or x >= sig, and the fixed one otherwise, each without
// trailing zeros. Null where scaledint() cannot tell.
char* general(char* to, double v, int sig, bool commas) {
  fields f = fieldsof(v);
  *to = '-';
  to += f.neg;
  int e = f.exp;
  if (e == 0 && f.frac == 0) {
    *to++ = '0';
    *to = '\0';
    return to;
  }
  if (e == 0) return nullptr;  // subnormal: far too small for scaledint()
  int d = sig - 1 - decade(std::fabs(v));
  std::uint64_t q = 0;
  for (int tries = 0;; ++tries) {
    if (tries == 2 || d > 19 || d < -19 || !scaledint(v, d, q)) return nullptr;
    if (q == tens[sig]) {  // rounded up to a new digit: 10^sig at one fewer
      q = tens[sig - 1];
      --d;
    }
    int n = length(q);
    if (n == sig) break;
    d -= n - sig;  // the decade was one high
  }
  int x = sig - 1 - d;
  char digits[digitroom] = {};
  const char* p = backwards(digits + digitend, q);
  std::size_t keep = static_cast<std::size_t>(sig);
  while (keep > 1 && p[keep - 1] == '0') --keep;
  if (x < -4 || x >= sig) {
    *to++ = p[0];
    *to = '.';
    to += keep > 1;
    std::memcpy(to, p + 1, 16);
    to += keep - 1;
    to = exponent(to, x);
  } else if (x >= 0) {
    std::size_t lead = static_cast<std::size_t>(x) + 1;
    to = withcommas(to, p, lead, commas);
    *to = '.';
    to += keep > lead;
    std::memcpy(to, p + lead, 16);
    to += keep > lead ? keep - lead : 0;
  } else {
    *to++ = '0';
    *to++ = '.';
    std::memcpy(to, "0000", 4);  // x is -1 to -4
    to += -x - 1;
    std::memcpy(to, p, 16);
    to += keep;
  }
  *to = '\0';
  return to;
}

}  // namespace

char* exacttext(char* to, double v, char letter, int places, bool alt) {
  letter = static_cast<char>(letter | 0x20);
  *to = '-';
  to += std::signbit(v);
  double a = std::fabs(v);
  char d[1100];
  if (letter == 'f') {
    expansion x = expand(a, d, true, places);
    roundoff(d, x, x.point + places);
    if (x.point > 0) return point(to, d, x.point, places, alt);
    *to++ = '0';
    *to = '.';
    to += places > 0 || alt;
    std::memcpy(to, d, static_cast<std::size_t>(places));
    return to + places;
  }
  bool general = letter == 'g';
  int sig = general ? std::max(places, 1) : places + 1;
  int x = 0;
  bool carried = false;
  if (a == 0) {
    std::memset(d, '0', static_cast<std::size_t>(sig));
  } else {
    expansion e = expand(a, d, false, sig);
    int before = e.point - 1;
    roundoff(d, e, sig);
    x = e.point - 1;
    carried = x != before;
  }
  char* from = to;
  // The C library decides the g text's decimals before it rounds: a value
  // of sig whole digits that rounds up to one more is written with none.
  if (general && alt && carried && x == sig)
    return exponent(point(to, d, 1, 0, true), x);
  if (general && x >= -4 && x < sig) {
    if (x >= 0) {
      to = point(to, d, x + 1, sig - 1 - x, alt);
    } else {
      *to++ = '0';
      *to++ = '.';
      std::memset(to, '0', static_cast<std::size_t>(-x - 1));
      to += -x - 1;
      std::memcpy(to, d, static_cast<std::size_t>(sig));
      to += sig;
    }
    return alt ? to : trim(from, to);
  }
  to = point(to, d, 1, sig - 1, alt);
  if (general && !alt) to = trim(from, to);
  return exponent(to, x);
}

char* fixed(char* to, double v, int places, bool commas, int width, bool left) {
  fixedparts n = split(v, places);
  if (!n.known) return nullptr;
  return fixedtext(to, std::signbit(v), n.whole, n.decimals, places, commas,
                   width, left);
}

char* groupedfixed(char* to, bool neg, std::uint64_t whole,
                   std::uint64_t decimals, int places) {
  return fixedtext(to, neg, whole, decimals, places, true, 0, false);
}

char* realtext(char* to, char* end, double v, char letter, int places,
               bool commas) {
  VALUEIO_CHECK(end - to >= 64);
  char* p = nullptr;
  if (places <= 10 && (letter == 'f' || letter == 'F')) {
    fixedparts n = split(v, places);
    if (n.known)
      p = fixedtext(to, std::signbit(v), n.whole, n.decimals, places, commas, 0,
                    false);
  } else if (places <= 10 && (letter == 'g' || letter == 'G')) {
    p = general(to, v, places ? places : 1, commas);
  }
  if (p) return p;
  if (!std::isfinite(v)) {  // which to_chars spells as its library likes
    *to = '-';
    to += std::signbit(v);
    std::memcpy(to, std::isnan(v) ? "nan" : "inf", 4);
    return to + 3;
  }
  p = exacttext(to, v, letter, places, false);
  *p = '\0';
  return commas ? group(to, end) : p;
}

char* group(char* num, char* room) {
  std::size_t len = std::strlen(num);
  const char* dot = std::strchr(num, '.');
  std::size_t end = dot ? static_cast<std::size_t>(dot - num) : len;
  if (!dot)
    while (end > 0 && !digit(num[end - 1])) --end;
  // The commas go between the integer part's digits, which end there: never
  // after a sign or a blank.
  std::size_t start = end;
  while (start > 0 && digit(num[start - 1])) --start;
  if (end - start <= 3) return num + len;
  char out[numsize + numsize / 3];
  std::memcpy(out, num, start);
  std::size_t n = static_cast<std::size_t>(
      withcommas(out + start, num + start, end - start, true) - out);
  std::memcpy(out + n, num + end, len - end);
  n += len - end;
  // Never less than n: see numsize.
  VALUEIO_CHECK(n < static_cast<std::size_t>(room - num));
  n = std::min(n, static_cast<std::size_t>(room - num) - 1);
  std::memcpy(num, out, n);
  num[n] = '\0';
  return num + n;
}

}  // namespace valueio::detail
