// The value printer: vpr prints a value behind its label, by its own
// automatic text or by a caller's format, to a stream or into a buffer;
// snfixed gives a real's fixed text without groups the same way.
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "automatic.h"
#include "conversion.h"
#include "decade.h"
#include "digits.h"
#include "directive.h"
#include "engineering.h"
#include "invariants.h"
#include "print.h"
#include "realtext.h"
#include "sink.h"
#include "value.h"
#include "valueio/core.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

using namespace valueio;
using namespace valueio::detail;

namespace {

// The engineering text replaces a real's text where the text shows an
// exponent, or an e stands around it (engineered() below). Known before
// any formatting for a finite value whose automatic e text always shows
// one, and so does a g text of at most 10 significant digits from 10^10 up
// and below 10^-6 (twos() is the decade or one below): the first text is
// not made then.
[[gnu::always_inline]] inline bool always(char letter, double v) {
  bool g = letter == 'g' || letter == 'G';
  return std::isfinite(v) &&
         (letter == 'e' || letter == 'E' ||
          (g && v != 0 &&
           (twos(std::fabs(v)) >= 10 || twos(std::fabs(v)) <= -7)));
}
// Writes a plain integer text from to, padded with blanks to the width as
// printf pads it before the commas go in, on the right if left; to has
// room for the width and 32 characters more. The value is of a signed kind
// or of an unsigned one, whose 64 bits may all be its own; its digits are
// worked out in 32 bits where it fits them.
[[gnu::always_inline]] inline char* plainint(char* to, std::int64_t v,
                                             bool sign, int width, bool left) {
  VALUEIO_CHECK(width < int{maxfield});  // the blanks fit the room
  bool neg = sign && v < 0;
  std::uint64_t a =
      neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  int n = length(a);
  int bare = n + neg;
  int fill = width > bare ? width - bare : 0;
  if (!left) to = spaces(to, fill);
  *to = '-';
  // the digits go in from their end
  char* end = to + bare + static_cast<unsigned>(n - 1) / 3;
  if (a >> 32)
    groupedbackwards(end, a);
  else
    groupedbackwards(end, static_cast<std::uint32_t>(a));
  return left ? spaces(end, fill) : end;
}

// Whether the text of a real's caller format gives way to the engineering
// text: an e around the conversion, or one in the number's own text, where
// an f text never holds one.
[[gnu::always_inline]] inline bool engineered(const form& f, const char* num,
                                              const char* end) {
  return f.eng || ((f.dir.letter | 0x20) != 'f' && holds(num, end, 'e', 'E'));
}

// A directive's text, its parts handed on as a copy: the form itself
// stays out of memory.
[[gnu::always_inline]] inline char* bydirective(char* num, const form& f,
                                                const number& v) {
  parts d = f.dir;
  return formatted(num, d, f.kind, v, true);
}

// Writes n blanks.
void blanks(sink& o, std::size_t n) {
  for (; n > 16; n -= 16) o.put(sixteen, 16);
  o.put(sixteen, n);
}

// Writes a literal part of a format, where "%%" stands for "%" when the
// text holds any.
inline void lit(sink& o, const char* p, const char* e, bool pct) {
  if (p == e) return;
  if (!pct) {  // a text without "%" is copied as it stands
    o.put(p, static_cast<std::size_t>(e - p));
    return;
  }
  while (p < e) {
    const char* q = static_cast<const char*>(
        std::memchr(p, '%', static_cast<std::size_t>(e - p)));
    if (!q) q = e;
    o.put(p, static_cast<std::size_t>(q - p));
    if (q == e) break;
    o.put("%");
    p = q + 2;
  }
}

// The label, with its " = ", when there is one.
inline void labelled(sink& o, const char* label) {
  if (!*label) return;
  o.put(label, std::strlen(label));
  o.put(" = ");
}

// A real's automatic text: its letter's text with the decimals that
// reproduce the value, or the engineering text, then the literal text
// after the letter. What stands before the letter is dropped, but for a
// line end, which goes out last.
[[gnu::always_inline]] inline void autoreal(sink& o, const form& f,
                                            const char* label,
                                            const number& v) {
  labelled(o, label);
  char letter = f.dir.letter;
  char* num = o.room(numsize);  // the number is written in place
  char* end;
  if (always(letter, v.real)) {
    end = eng(num, v.real, v.single);
    VALUEIO_CHECK(end);  // always() holds only where v is finite
    if (!end) end = num;
  } else {
    end = autotext(num, v.real, v.single, letter);
    if (letter < 'a') capitals(num, end);
    // The engineering text takes over where an e follows the letter, or
    // where a g text shows an exponent: at its end, e, a sign and two
    // digits (always() takes every value whose exponent would have three).
    bool g = letter == 'g' || letter == 'G';
    if (f.eng || (g && end - num >= 4 && (end[-4] | 0x20) == 'e')) {
      char* e = eng(num, v.real, v.single);
      if (e) end = e;
    }
  }
  VALUEIO_CHECK(end >= num && end - num <= std::ptrdiff_t{numsize});
  o.n += static_cast<std::size_t>(end - num);
  lit(o, f.post, f.end, false);
  if (f.line) o.put("\n");
}

}  // namespace

// What vpr prints for the variable at var by its form, into o; inline in
// vpr's own calls. The value is read here, once. False where it is an
// error line.
[[gnu::always_inline]] static inline bool print(sink& o, const char* label,
                                                const void* var,
                                                const form& f) {
  if (f.how == refused) {
    if (f.kind < 0)
      o.put("cf ERROR\nvpr ERROR\n");
    else
      o.put("vpr ERROR\n");
    return false;
  }
  number v = numberof(var, f.kind);
  if (f.how == automatic) {
    autoreal(o, f, label, v);
    return true;
  }
  labelled(o, label);
  lit(o, f.text, f.at, f.pct);
  bool newline = false;  // a char's own line end
  if (f.how == textual) {
    // A text is neither rewritten nor grouped: it goes out whole, at any
    // length, with the blanks that its directive asks for.
    parts d = f.dir;  // a copy goes out, and the form stays in registers
    padded w = textwidth(d, v.text);
    blanks(o, w.before);
    o.put(v.text, w.len);
    blanks(o, w.after);
  } else {
    // The number is written in place, in the output, with its room.
    char* num = o.room(numsize);
    char* end = f.how == digitsonly
                    ? plainint(num, v.integer, row(f.kind).sign, f.dir.width,
                               f.dir.flags & minus_)
                    : bydirective(num, f, v);
    if (real(f.kind) && engineered(f, num, end)) {
      char* e = eng(num, v.real, v.single);
      if (e) end = e;
    }
    VALUEIO_CHECK(end >= num && end - num <= std::ptrdiff_t{numsize});
    newline = f.kind == chr && holds(num, end, '\n', '\n');
    o.n += static_cast<std::size_t>(end - num);
  }
  lit(o, f.post, f.end, f.pct);
  if (f.line && !newline) o.put("\n");
  return true;
}

void detail::render(sink& o, const char* label, const void* var,
                    const form& f) {
  print(o, label, var, f);
}

void detail::printform(std::FILE* out, const char* label, const void* var,
                       const form& f) {
  if (!ours(f)) return valueio_fvpr(out, label, var, f.text);
  sink o(out);
  print(o, label, var, f);
  o.end();
}

void valueio_fvpr(std::FILE* out, const char* label, const void* value,
                  const char* conv) {
  sink o(out);
  print(o, label, value, readtext(conv));
  o.end();
}

void valueio_vpr(const char* label, const void* value, const char* conv) {
  valueio_fvpr(stdout, label, value, conv);
}

// The same text into a caller's buffer; an error line is dropped, as a
// stream form alone writes one.
[[gnu::always_inline]] static inline int printinto(char* buf, std::size_t size,
                                                   const char* label,
                                                   const void* var,
                                                   const form& f) {
  sink o(buf, size);
  if (!print(o, label, var, f)) {
    if (size) *buf = '\0';
    return -1;
  }
  o.end();
  if (o.total > INT_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(o.total);
}

int detail::snprintform(char* buf, std::size_t size, const char* label,
                        const void* var, const form& f) {
  if (!ours(f)) return valueio_snvpr(buf, size, label, var, f.text);
  return printinto(buf, size, label, var, f);
}

int valueio_snvpr(char* buf, std::size_t size, const char* label,
                  const void* value, const char* conv) {
  return printinto(buf, size, label, value, readtext(conv));
}
// printf's fixed text in the C locale, without groups, into a caller's
// buffer as snvpr writes its texts.
int valueio_snfixed(char* buf, std::size_t size, double v, int places) {
  if (places < 0 || places >= static_cast<int>(maxfield)) {
    errno = EINVAL;
    return -1;
  }
  sink o(buf, size);
  char* num = o.room(numsize);
  o.n += static_cast<std::size_t>(
      realtext(num, o.buf + sizeof o.buf, v, 'f', places) - num);
  o.end();
  return static_cast<int>(o.total);
}
