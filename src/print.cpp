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
#include "valueio/kinds.h"
#include "valueio/valueio.h"

using namespace valueio;
using namespace valueio::detail;

namespace {

// A format split at its one conversion: the literal text [pre, preend) before
// it, the conversion itself from just after its "%" (its conversion
// character in conv), the literal text [post, postend) after it. In the
// literal parts of a caller's format "%%" stands for "%".
struct form {
  const char* pre = "";
  const char* preend = pre;
  const char* dir = "";
  char convchar = 0;
  const char* post = "";
  const char* postend = post;
  bool plain = false;  // a number printed without its directive,
  int width = 0;       // padded to this width
  bool left = false;   // on the right
  int places = 0;      // a real's, with so many decimals
};

// A caller's directive that prints the value itself, at most padded to a
// width: an integer's, as "%8ld", "%-5d" or "%hu", and a real's fixed text
// of at most 10 decimals, as "%8.3lf" or "%.2f". Its width, whether it pads
// on the right, and a real's decimals, into f.
bool widthonly(const char* p, const char* end, int kind, form& f) {
  f.left = *p == '-';
  p += f.left;
  if (*p == '0') return false;  // the zero flag
  for (f.width = 0; *p >= '0' && *p <= '9'; ++p)
    if ((f.width = f.width * 10 + *p - '0') >= static_cast<int>(maxfield))
      return false;
  if (integer(kind)) return usual(p, kind) && p == end;
  if (!real(kind)) return false;
  f.places = 6;
  if (*p == '.')
    for (f.places = 0, ++p; *p >= '0' && *p <= '9'; ++p)
      if ((f.places = f.places * 10 + *p - '0') > 10) return false;
  // then the real's own letters, as "lf"
  const char* own = row(kind).own;
  while (*own && p < end && *p == *own) ++p, ++own;
  return !*own && p == end;
}

bool split(form& f, const char* conv, const char* end, int kind) {
  // A directive's length is held to one rule, on this path as on the
  // others: it would print a value that the input refuses.
  if (*conv == '%' && static_cast<std::size_t>(end - conv) <= maxdirective &&
      widthonly(conv + 1, end, kind, f)) {
    // the whole format is one such directive: nothing else to look for
    f.pre = f.preend = conv;
    f.post = f.postend = end;
    f.dir = conv + 1;
    f.convchar = end[-1];
    f.plain = true;
    return true;
  }
  const char* c = nullptr;
  const char* ce = nullptr;
  if (!onedirective(conv, kind, c, ce)) return false;
  f.pre = conv;
  f.preend = c;
  f.post = ce;
  f.postend = end;
  f.dir = c + 1;
  f.convchar = ce[-1];
  f.plain = widthonly(f.dir, ce, kind, f);
  return true;
}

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
// A text without "%" for a kind other than a real: it stands for a
// directive without its "%", and what follows the directive is literal.
[[gnu::always_inline]] inline bool implied(form& f, const char* conv,
                                           const char* end, int kind) {
  f.pre = f.preend = conv;
  const char* p = conv;
  if (!directive(p, kind, f.plain)) return false;
  f.post = p;
  f.postend = end;
  f.convchar = p[-1];
  f.dir = conv;
  return true;
}

// Writes a plain integer text from to, padded with blanks to the width as
// printf pads it before the commas go in, on the right if left; to has
// room for the width and 32 characters more.
[[gnu::always_inline]] inline char* plainint(char* to, int kind,
                                             const void* value, int width,
                                             bool left) {
  VALUEIO_CHECK(width < int{maxfield});  // the blanks fit the room
  std::int64_t v = integral(value, kind);
  auto a = static_cast<std::uint32_t>(v < 0 ? -v : v);
  char digits[16];  // room for the 3 that withcommas() reads past them
  char* end = digits + 10;
  char* p = backwards(end, a);
  auto n = static_cast<int>(end - p);
  int bare = n + (v < 0);
  int fill = width > bare ? width - bare : 0;
  if (!left) to = spaces(to, fill);
  *to = '-';
  to = withcommas(to + (v < 0), p, static_cast<std::size_t>(n), true);
  return left ? spaces(to, fill) : to;
}

// Whether [p, e) holds any of the few characters of set.
bool any(const char* p, const char* e, const char* set) {
  for (; *set; ++set)
    if (std::memchr(p, *set, static_cast<std::size_t>(e - p))) return true;
  return false;
}

// Whether the text of a real's caller format gives way to the engineering
// text: an e around the conversion, or one in the number's own text, where
// an f text never holds one.
[[gnu::always_inline]] inline bool engineered(const scan& t, const form& f,
                                              const char* num,
                                              const char* end) {
  if (t.e && (any(f.pre, f.preend, "eE") || any(f.post, f.postend, "eE")))
    return true;
  return (f.convchar | 0x20) != 'f' && any(num, end, "eE");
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
[[gnu::always_inline]] inline void autoreal(sink& o, const scan& t,
                                            const char* label,
                                            const void* value) {
  labelled(o, label);
  char letter = *t.realat;
  const char* post = t.realat + 1;
  double v = widened(value, t.kind);
  char* num = o.room(numsize);  // the number is written in place
  char* end;
  if (always(letter, v)) {
    end = eng(num, t.kind, value);
    VALUEIO_CHECK(end);  // always() holds only where v is finite
    if (!end) end = num;
  } else {
    end = autotext(num, value, t.kind, letter);
    if (letter < 'a') capitals(num, end);
    // The engineering text takes over where an e follows the letter, or
    // where a g text shows an exponent: at its end, e, a sign and two
    // digits (always() takes every value whose exponent would have three).
    bool g = letter == 'g' || letter == 'G';
    if ((t.e && any(post, t.end, "eE")) ||
        (g && end - num >= 4 && (end[-4] | 0x20) == 'e')) {
      char* e = eng(num, t.kind, value);
      if (e) end = e;
    }
  }
  VALUEIO_CHECK(end >= num && end - num <= std::ptrdiff_t{numsize});
  o.n += static_cast<std::size_t>(end - num);
  lit(o, post, t.end, false);
  if (t.newline && !any(post, t.end, "\n")) o.put("\n");
}

}  // namespace

// What vpr prints, into o; inline in vpr's own calls. False where it is
// an error line.
[[gnu::always_inline]] static inline bool print(sink& o, const char* label,
                                                const void* value,
                                                const char* conv) {
  scan t = look(conv);
  int kind = t.kind;
  if (kind >= 0 && real(kind) && !t.pct) {
    autoreal(o, t, label, value);
    return true;
  }
  form f;  // its directive is written before it is read
  bool ok = kind >= 0 && (t.pct ? split(f, conv, t.end, kind)
                                : implied(f, conv, t.end, kind));
  if (!ok) {
    if (kind < 0)
      o.put("cf ERROR\nvpr ERROR\n");
    else
      o.put("vpr ERROR\n");
    return false;
  }

  labelled(o, label);
  lit(o, f.pre, f.preend, t.pct);
  bool newline = false;  // a line end in a text's format is in pre or post
  if (kind == str) {
    // A text is neither rewritten nor grouped: it goes out whole, at any
    // length, with the blanks that its directive asks for.
    const char* text = static_cast<const char*>(value);
    padded w = textwidth(f.dir, text);
    blanks(o, w.before);
    o.put(text, w.len);
    blanks(o, w.after);
  } else {
    // The number is written in place, in the output, with its room.
    char* num = o.room(numsize);
    char* end = nullptr;
    if (!f.plain)
      end = formatted(num, f.dir, kind, value, true);
    else if (integer(kind))
      end = plainint(num, kind, value, f.width, f.left);
    else if (!(end = fixed(num, widened(value, kind), f.places, true, f.width,
                           f.left)))
      end = formatted(num, f.dir, kind, value, true);  // too large for it
    if (real(kind) && engineered(t, f, num, end)) {
      char* e = eng(num, kind, value);
      if (e) end = e;
    }
    VALUEIO_CHECK(end >= num && end - num <= std::ptrdiff_t{numsize});
    newline = kind == chr && any(num, end, "\n");
    o.n += static_cast<std::size_t>(end - num);
  }
  lit(o, f.post, f.postend, t.pct);
  if (t.newline && !newline && !any(f.pre, f.preend, "\n") &&
      !any(f.post, f.postend, "\n"))
    o.put("\n");
  return true;
}

void detail::render(sink& o, const char* label, const void* value,
                    const char* conv) {
  print(o, label, value, conv);
}

void valueio_fvpr(std::FILE* out, const char* label, const void* value,
                  const char* conv) {
  sink o(out);
  print(o, label, value, conv);
  o.end();
}

void valueio_vpr(const char* label, const void* value, const char* conv) {
  valueio_fvpr(stdout, label, value, conv);
}

// The same text into a caller's buffer; an error line is dropped, as a
// stream form alone writes one.
int valueio_snvpr(char* buf, std::size_t size, const char* label,
                  const void* value, const char* conv) {
  sink o(buf, size);
  if (!print(o, label, value, conv)) {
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
