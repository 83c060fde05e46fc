// A caller's directive, printed as printf prints it in the C locale, by the
// library's own code: the flags, width and precision of each conversion
// that the routines accept, for every kind. The bytes are those of the GNU
// C library, whatever C library the program runs on.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "digits.h"
#include "directive.h"
#include "extended.h"
#include "invariants.h"
#include "realtext.h"
#include "value.h"

namespace valueio::detail {

namespace {

// The directive's flags, one by one.
constexpr bool minus(const parts& s) {
  return s.flags & minus_;
}
constexpr bool plus(const parts& s) {
  return s.flags & plus_;
}
constexpr bool space(const parts& s) {
  return s.flags & space_;
}
constexpr bool alt(const parts& s) {
  return s.flags & alt_;
}
constexpr bool zero(const parts& s) {
  return s.flags & zero_;
}

// The blanks that take a text of len characters to the width; with
// zeropad, and no "-", zeros after the prefix instead, added to zeros.
std::size_t fillto(const parts& s, std::size_t len, bool zeropad,
                   std::size_t& zeros) {
  std::size_t w = static_cast<std::size_t>(s.width);
  std::size_t fill = w > len ? w - len : 0;
  if (!zeropad || minus(s)) return fill;
  zeros += fill;
  return 0;
}

// The zeros and digits of a number, with a comma before each
// group of three from its end when asked.
char* run(char* to, std::size_t zeros, const char* p, std::size_t n,
          bool commas) {
  std::size_t len = zeros + n;
  if (!commas || len <= 3) {
    std::memset(to, '0', zeros);
    std::memcpy(to + zeros, p, n);
    return to + len;
  }
  if (!zeros) return withcommas(to, p, n, true);  // n > 3: 4 of p are its own
  // A precision's or the zero flag's zeros, below maxfield, are grouped
  // with the digits: rare, and written out first.
  char all[maxfield + 24 + 3];
  VALUEIO_CHECK(len + 3 <= sizeof all);  // zeros below maxfield, 22 digits
  std::memset(all, '0', zeros);
  std::memcpy(all + zeros, p, n);
  return withcommas(to, all, len, true);
}

// The prefix, the zeros and the body of a number, padded to the width: on
// the left with blanks, or with zeros after the prefix, or on the right;
// with commas, a comma before each group of three of the zeros and the
// body, which the width does not count, as printf pads before they go in.
char* pad(char* to, const parts& s, const char* prefix, std::size_t plen,
          std::size_t zeros, const char* body, std::size_t blen, bool zeropad,
          bool commas = false) {
  std::size_t fill = fillto(s, plen + zeros + blen, zeropad, zeros);
  if (!minus(s)) {
    std::memset(to, ' ', fill);
    to += fill;
  }
  std::memcpy(to, prefix, plen);
  to = run(to + plen, zeros, body, blen, commas);
  if (minus(s)) {
    std::memset(to, ' ', fill);
    to += fill;
  }
  return to;
}

// An integer conversion of v, the int or long long that printf is handed,
// with its decimal digits grouped by commas if asked: printf's text, and
// then a comma between the digits of each group of three.
char* intconv(char* to, const parts& s, std::int64_t v, bool commas) {
  bool sign = s.letter == 'd' || s.letter == 'i';
  int drop = 64 - s.bits;
  std::uint64_t u = static_cast<std::uint64_t>(v) << drop >> drop;
  bool neg = false;
  if (sign) {
    std::int64_t w = static_cast<std::int64_t>(u << drop) >> drop;
    neg = w < 0;
    if (neg) u = 0 - static_cast<std::uint64_t>(w);
  }
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  if (s.letter == 'o') {
    for (std::uint64_t x = u; x; x >>= 3)
      *--p = static_cast<char>('0' + (x & 7));
  } else if (s.letter == 'x' || s.letter == 'X') {
    const char* hex = s.letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    for (std::uint64_t x = u; x; x >>= 4) *--p = hex[x & 15];
  } else if (u) {
    p = backwards(end, u);
  }
  if (p == end && s.prec != 0) *--p = '0';
  std::size_t n = static_cast<std::size_t>(end - p);
  std::size_t prec = s.prec > 0 ? static_cast<std::size_t>(s.prec) : 0;
  std::size_t zeros = prec > n ? prec - n : 0;
  if (s.letter == 'o' && alt(s) && zeros == 0 && (n == 0 || *p != '0'))
    zeros = 1;
  char prefix[2];
  std::size_t plen = 0;
  if (sign && (neg || plus(s) || space(s)))
    prefix[plen++] = neg ? '-' : plus(s) ? '+' : ' ';
  if ((s.letter == 'x' || s.letter == 'X') && alt(s) && u) {
    prefix[plen++] = '0';
    prefix[plen++] = s.letter;
  }
  return pad(to, s, prefix, plen, zeros, p, n, zero(s) && s.prec < 0, commas);
}

// The hexadecimal text of a finite v ("%a"), in small letters, with its
// sign: a leading 1 (0 for zero and subnormals), which rounding can make a
// 2, and the fraction's digits, all of them with their trailing zeros
// dropped when no precision is given.
char* hexfloat(char* to, double v, int prec, bool alt) {
  fields f = fieldsof(v);
  *to = '-';
  to += f.neg;
  int e = f.exp;
  std::uint64_t m = f.frac;
  int x = e ? e - fields::bias : m ? 1 - fields::bias : 0;
  std::uint64_t lead = e != 0;
  int n = 13;
  if (prec < 0) {
    while (n > 0 && !(m >> (4 * (13 - n)) & 15)) --n;
    m >>= 4 * (13 - n);
  } else if (prec < 13) {
    int cut = 4 * (13 - prec);
    std::uint64_t all = lead << 52 | m;
    std::uint64_t kept = all >> cut,
                  rest = all & ((std::uint64_t{1} << cut) - 1);
    std::uint64_t half = std::uint64_t{1} << (cut - 1);
    kept += rest > half || (rest == half && (kept & 1));
    n = prec;
    lead = kept >> (4 * n);
    m = kept & ((std::uint64_t{1} << (4 * n)) - 1);
  }
  std::memcpy(to, "0x", 2);
  to[2] = static_cast<char>('0' + lead);
  to += 3;
  if (n > 0 || prec > 0 || alt) *to++ = '.';
  for (int i = n - 1; i >= 0; --i)
    *to++ = "0123456789abcdef"[m >> (4 * i) & 15];
  if (prec > n) {
    std::memset(to, '0', static_cast<std::size_t>(prec - n));
    to += prec - n;
  }
  *to++ = 'p';
  *to++ = x < 0 ? '-' : '+';
  char ex[8];
  const char* s =
      backwards(ex + sizeof ex, static_cast<unsigned>(x < 0 ? -x : x));
  std::size_t len = static_cast<std::size_t>(ex + sizeof ex - s);
  std::memcpy(to, s, len);
  return to + len;
}

// A real conversion of v.
char* realconv(char* to, const parts& s, double v) {
  char body[numsize];
  char lower = static_cast<char>(s.letter | 0x20);
  bool finite = std::isfinite(v);
  char* end;
  if (!finite) {
    end = realtext(body, body + sizeof body, v, 'f', 0);
  } else if (lower == 'a') {
    end = hexfloat(body, v, s.prec, alt(s));
  } else {
    int places = s.prec < 0 ? 6 : s.prec;
    end = alt(s) ? exacttext(body, v, lower, places, true)
                 : realtext(body, body + sizeof body, v, lower, places);
  }
  if (s.letter < 'a') capitals(body, end);
  const char* p = body;
  char prefix[3];
  std::size_t plen = 0;
  if (*p == '-' || plus(s) || space(s))
    prefix[plen++] = *p == '-' ? '-' : plus(s) ? '+' : ' ';
  p += *p == '-';
  if (finite && lower == 'a') {  // zeros go after the 0x
    prefix[plen++] = p[0];
    prefix[plen++] = p[1];
    p += 2;
  }
  return pad(to, s, prefix, plen, 0, p, static_cast<std::size_t>(end - p),
             zero(s) && finite);
}

// A char, as %c writes it.
char* character(char* to, const parts& s, char c) {
  return pad(to, s, "", 0, 0, &c, 1, false);
}

}  // namespace

char* formatted(char* num, const parts& s, int kind, number v, bool commas) {
  char* end;
  if (real(kind)) {
    bool commasin = commas && (is(s.letter) & dec_);
    end = nullptr;
    // The usual "%8.3f": blanks at most, and a fixed text of few decimals.
    if ((s.letter | 0x20) == 'f' && !(plus(s) | space(s) | alt(s) | zero(s)) &&
        s.prec <= 10)
      end = fixed(num, v.real, s.prec < 0 ? 6 : s.prec, commasin, s.width,
                  minus(s));
    if (end) return end;
    end = realconv(num, s, v.real);
    *end = '\0';
    return commasin ? group(num, num + numsize) : end;
  }
  if (s.letter == 'c')
    end = character(num, s, static_cast<char>(v.integer));
  else
    end = intconv(num, s, v.integer,
                  commas && row(kind).grouped && (is(s.letter) & dec_));
  VALUEIO_CHECK(end - num < std::ptrdiff_t{numsize});
  // The text ends at its first NUL, as printf's text of a char of 0 does.
  if (kind == chr)
    if (const void* z =
            std::memchr(num, 0, static_cast<std::size_t>(end - num)))
      end = static_cast<char*>(const_cast<void*>(z));
  *end = '\0';
  return end;
}

padded textwidth(const parts& s, const char* text) {
  std::size_t len = s.prec < 0
                        ? std::strlen(text)
                        : strnlen(text, static_cast<std::size_t>(s.prec));
  std::size_t w = static_cast<std::size_t>(s.width);
  std::size_t fill = w > len ? w - len : 0;
  return minus(s) ? padded{0, len, fill} : padded{fill, len, 0};
}

}  // namespace valueio::detail
