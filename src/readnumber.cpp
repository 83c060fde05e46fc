// The number of a reply, read as the GNU C library's formatted input reads
// it, in the C locale, whatever C library the program runs on: the input
// takes the longest text that can begin a number, and strtod then converts
// the longest number at its start. So "1e+" takes three characters and
// reads 1, and "0x" alone, "infinit" or "." read nothing.
#include <bit>
#include <cstdint>
#include <type_traits>

#include "readnumber.h"

namespace valueio::detail {

namespace {

bool space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

bool hexdigit(char c) {
  return digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

// Whether s starts with word, in either case.
bool word(const char* s, const char* word) {
  for (; *word; ++s, ++word)
    if (lower(*s) != *word) return false;
  return true;
}

// The digits of a numeral from p, with at most one point; gives their end,
// and whether there was a digit among them.
const char* mantissa(const char* p, bool hex, bool& any) {
  any = false;
  bool point = false;
  for (;; ++p) {
    if (hex ? hexdigit(*p) : digit(*p))
      any = true;
    else if (*p == '.' && !point)
      point = true;
    else
      return p;
  }
}

// The exponent at p ("e" or "p", a sign, digits), if it is whole; held far
// beyond any double's range.
const char* exponent(const char* p, char letter, long& exp) {
  exp = 0;
  if (lower(*p) != letter) return p;
  const char* q = p + 1;
  bool neg = *q == '-';
  q += *q == '-' || *q == '+';
  if (!digit(*q)) return p;
  for (; digit(*q); ++q)
    if (exp < 100000) exp = exp * 10 + (*q - '0');
  if (neg) exp = -exp;
  return q;
}

// What the input takes of a real's text from p, after the sign: the length
// of the longest text that may begin a number, or 0 where it stops on a
// mismatch (a partial "nan", "inf" or "infinity", or "0x" alone).
const char* taken(const char* p) {
  char c = lower(*p);
  if (c == 'n') return word(p, "nan") ? p + 3 : nullptr;
  if (c == 'i') {
    if (!word(p, "inf")) return nullptr;
    if (lower(p[3]) != 'i') return p + 3;
    return word(p + 3, "inity") ? p + 8 : nullptr;
  }
  bool hex = false, any = false, e = false, point = false;
  const char* q = p;
  if (*q == '0') {
    ++q;
    if (lower(*q) == 'x') {
      hex = true;
      ++q;
    } else {
      any = true;
    }
  }
  char letter = hex ? 'p' : 'e';
  for (;; ++q) {
    char ch = *q;
    if (digit(ch) || (!e && hex && hexdigit(ch)))
      any = true;
    else if (e && lower(q[-1]) == letter && (ch == '-' || ch == '+'))
      continue;
    else if (any && !e && lower(ch) == letter)
      e = point = true;
    else if (!point && ch == '.')
      point = true;
    else
      break;
  }
  if (q == p || (hex && q == p + 2)) return nullptr;
  return q;
}

}  // namespace

template <class T>
bool readreal(const char* s, T& v, std::size_t& used) {
  const char* p = s;
  while (space(*p)) ++p;
  if (!*p) return false;
  bool neg = *p == '-';
  p += *p == '-' || *p == '+';
  const char* end = taken(p);
  if (!end) return false;
  used = static_cast<std::size_t>(end - s);
  constexpr bool single = sizeof(T) == 4;
  using bits = std::conditional_t<single, std::uint32_t, std::uint64_t>;
  constexpr int top = single ? 31 : 63;
  char c = lower(*p);
  if (c == 'n' || c == 'i') {  // a quiet NaN, or an infinity
    bits b = c == 'n' ? (single ? 0x7fc00000u : 0x7ff8000000000000u)
                      : (single ? 0x7f800000u : 0x7ff0000000000000u);
    v = std::bit_cast<T>(static_cast<bits>(b | bits{neg} << top));
    return true;
  }
  // strtod reads the numeral at the start of what the input took.
  numeral n{neg, lower(p[1]) == 'x' && *p == '0', p, p, 0};
  bool any;
  if (n.hex) {
    n.end = mantissa(p + 2, true, any);
    if (any) {
      n.digits = p + 2;
      exponent(n.end, 'p', n.exp);
    } else {  // a 0 with "x" behind it
      n.end = p + 1;
      n.hex = false;
    }
  } else {
    n.end = mantissa(p, false, any);
    if (!any) return false;
    exponent(n.end, 'e', n.exp);
  }
  v = tobinary<T>(n);
  return true;
}

template bool readreal<double>(const char*, double&, std::size_t&);
template bool readreal<float>(const char*, float&, std::size_t&);

bool readinteger(const char* s, bool sign, std::uint64_t& v,
                 std::size_t& used) {
  const char* p = s;
  while (space(*p)) ++p;
  bool neg = *p == '-';
  p += *p == '-' || *p == '+';
  if (!digit(*p)) return false;
  std::uint64_t n = 0;
  bool over = false;
  for (; digit(*p); ++p) {
    unsigned d = static_cast<unsigned>(*p - '0');
    over |= n > (UINT64_MAX - d) / 10;
    n = n * 10 + d;
  }
  used = static_cast<std::size_t>(p - s);
  // As strtol and strtoul: a signed number saturates at its ends; an
  // unsigned one at its top, and a negative one wraps around.
  if (sign) {
    std::uint64_t limit = neg ? std::uint64_t{1} << 63 : INT64_MAX;
    if (over || n > limit) n = limit;
  } else if (over) {
    n = UINT64_MAX;
    neg = false;
  }
  v = neg ? 0 - n : n;
  return true;
}

}  // namespace valueio::detail
