// The value input: vin prompts with a default and reads one reply line.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "conversion.h"
#include "print.h"
#include "readnumber.h"
#include "sink.h"
#include "valueio/core.h"
#include "valueio/valueio.h"

using namespace valueio;
using namespace valueio::detail;

namespace {

// A reply keeps this many characters, less one, after the white space
// before a number, which streams past; the rest of a longer line is
// dropped, and a number that runs into that cut counts as unreadable.
constexpr std::size_t linesize = 1024;

// A text variable holds at most this many characters and its NUL.
constexpr std::size_t textsize = 40;

// Space, \t, \v, \f and \r: the white space that goes before a number.
constexpr bool white(int c) {
  constexpr std::uint64_t set =
      1ull << ' ' | 1u << '\t' | 1u << '\v' | 1u << '\f' | 1u << '\r';
  return c >= 0 && c <= ' ' && (set >> c & 1);
}

// A reply line as the value is read from it, NUL-terminated: what it kept,
// how many characters of white space went before them, and whether the
// line went on past what it keeps.
struct line {
  char s[linesize];
  std::size_t len = 0, skipped = 0;
  bool cut = false;
  // Keeps c, where there is room; else the line is cut.
  void keep(char c) {
    if (len + 1 < linesize)
      s[len++] = c;
    else
      cut = true;
  }
};

// Where a reply comes from. A prompt shows the default, finishes its text,
// sends it on its way in one write and reads one line of in, dropping the
// white space at its start where blanks is set; at end of input, or on a
// read error, before any character, the line is left empty, like an empty
// reply. Its errno is that of its first failure, a failed write's or else
// a failed read's, which a later scan would clear.
struct prompted {
  std::FILE* in;
  sink& o;
  const form& conv;
  const char* note;
  int e = 0;

  template <class T>
  void show(const T& def) {
    render(o, "", &def, conv);
    if (!*note) return;
    o.put(" ");
    o.put(note, std::strlen(note));
  }
  void showtext(const char* var) { o.put(var, std::strlen(var)); }
  void read(line& l, bool blanks) {
    o.put("] ? ");
    o.end();
    e = std::fflush(o.out) == 0 ? 0 : errno;
    // One lock for the line, and then each character straight from the
    // stream's buffer.
    bool held = lock(in);
    int c = next(in);
    if (blanks)
      while (white(c)) c = next(in);
    for (; c != EOF && c != '\n'; c = next(in)) l.keep(static_cast<char>(c));
    unlock(in, held);
    l.s[l.len] = '\0';
    if (!e) e = errno;
  }
  void done(std::size_t) { errno = e; }
};

// A caller's text of at most n characters, which ends sooner at its NUL or
// its first newline, read as a reply line, and how many of its characters
// the value took.
struct given {
  const char* text;
  std::size_t n, used = 0;

  template <class T>
  void show(const T&) {}
  void showtext(const char*) {}
  void read(line& l, bool blanks) {
    std::size_t i = 0;
    if (blanks)
      while (i < n && white(static_cast<unsigned char>(text[i]))) ++i;
    l.skipped = i;
    // One plain loop, rather than keep() a character at a time, which
    // costs svin 3 to 5% on short texts.
    const char* p = text + i;
    std::size_t rest = n - i, most = rest < linesize ? rest : linesize - 1;
    std::size_t k = 0;
    for (; k < most && p[k] && p[k] != '\n'; ++k) l.s[k] = p[k];
    l.len = k;
    l.cut = k < rest && p[k] && p[k] != '\n';
    l.s[k] = '\0';
  }
  void done(std::size_t taken) { used = taken; }
};

// The default truncated toward zero to 64 bits, saturated at the ends of
// that range and 0 for not-a-number; the integer kinds keep its low bits.
long long truncated(double d) {
  if (d != d) return 0;
  if (d >= 9223372036854775808.0) return INT64_MAX;
  if (d < -9223372036854775808.0) return INT64_MIN;
  return static_cast<long long>(d);
}

// The reply's value as the C library's formatted input reads it with the
// kind's conversion: a char takes the first character of the line.
bool scanned(const char* line, char& v, std::size_t& used) {
  v = line[0];
  used = 1;
  return v != '\0';
}
template <class T>
bool scanned(const char* line, T& v, std::size_t& used) {
  if constexpr (std::is_floating_point_v<T>) {
    return readreal(line, v, used);
  } else {
    std::uint64_t u;
    bool got = readinteger(line, std::is_signed_v<T>, u, used);
    v = static_cast<T>(u);
    return got;
  }
}

// Shows def, reads the reply and stores its value as T (scanned as S and
// reduced to T), or def when it yields none; true for a value of the
// reply's.
template <class T, class S = T, class From>
bool ask(From& from, void* var, T def) {
  from.show(def);
  line l;
  from.read(l, !std::is_same_v<T, char>);
  S v;
  std::size_t used = 0;
  bool got = scanned(l.s, v, used) && !(l.cut && used == l.len);
  T r = got ? static_cast<T>(v) : def;
  std::memcpy(var, &r, sizeof r);
  from.done(got ? l.skipped + used : 0);
  return got;
}

// An integer kind, whose default keeps the low bits of w. Its reply is
// read at 64 bits and keeps the low bits too.
template <class T, class From>
bool readint(From& from, void* var, long long w) {
  using S =
      std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
  return ask<T, S>(from, var, static_cast<T>(w));
}

// A text variable, whose old text is the default: a reply keeps its first
// textsize - 1 characters, an empty one the old text.
template <class From>
bool text(From& from, char* var) {
  from.showtext(var);
  line l;
  from.read(l, false);
  std::size_t n = strnlen(l.s, textsize - 1);
  from.done(l.len ? n : 0);
  if (l.len == 0) return false;
  std::memcpy(var, l.s, n);
  var[n] = '\0';
  return true;
}

// Reads the variable of kind K or a later one, as its type is read: a
// text, a char, an integer whose default keeps the low bits of def's
// whole part, or a real.
template <int K = 0, class From>
[[gnu::always_inline]] inline bool read(From& from, void* var, double def,
                                        int kind) {
  using T = kindtype<K>;
  if (kind != K) {
    if constexpr (K + 1 < kindcount) return read<K + 1>(from, var, def, kind);
    return false;
  }
  if constexpr (std::is_pointer_v<T>)
    return text(from, static_cast<char*>(var));
  else if constexpr (std::is_floating_point_v<T>)
    return ask<T>(from, var, static_cast<T>(def));
  else if constexpr (std::is_same_v<T, char>)
    return ask<char>(from, var, static_cast<char>(truncated(def)));
  else
    return readint<T>(from, var, truncated(def));
}

// The prompt is gathered and goes out in one write, one unit among other
// threads' output; one that does not fit goes out under the output's lock.
bool input(std::FILE* in, std::FILE* out, const char* label, void* var,
           const form& conv, double def, const char* note) {
  sink o(out);
  o.put(label, std::strlen(label));
  o.put(" [");
  if (conv.kind < 0) {
    o.put("cf ERROR\nVIN ERROR\n");
    o.end();
    return false;
  }
  prompted from{in, o, conv, note};
  return read(from, var, def, conv.kind);
}

// A text that selects no kind, or a format that the printer refuses, reads
// nothing: the prompt would have shown an error line for it.
int scan(const char* text, std::size_t n, void* var, const form& conv,
         double def, std::size_t* used) {
  if (used) *used = 0;
  if (conv.how == refused) return -1;
  given from{text, n};
  bool got = read(from, var, def, conv.kind);
  if (used) *used = from.used;
  return got;
}

}  // namespace

int valueio_prompt(std::FILE* in, std::FILE* out, const char* label, void* var,
                   const char* conv, double def, const char* note) {
  return input(in, out, label, var, readtext(conv), def, note);
}

int valueio_scantext(const char* text, std::size_t n, void* var,
                     const char* conv, double def, std::size_t* used) {
  return scan(text, n, var, readtext(conv), def, used);
}

int detail::promptform(std::FILE* in, std::FILE* out, const char* label,
                       void* var, const form& conv, double def,
                       const char* note) {
  if (!ours(conv))
    return valueio_prompt(in, out, label, var, conv.text, def, note);
  return input(in, out, label, var, conv, def, note);
}

int detail::scanform(const char* text, std::size_t n, void* var,
                     const form& conv, double def, std::size_t* used) {
  if (!ours(conv)) return valueio_scantext(text, n, var, conv.text, def, used);
  return scan(text, n, var, conv, def, used);
}

void valueio_fvin(std::FILE* in, std::FILE* out, const char* label, void* var,
                  const char* conv, double def, const char* note) {
  valueio_prompt(in, out, label, var, conv, def, note);
}

void valueio_vin(const char* label, void* var, const char* conv, double def,
                 const char* note) {
  valueio_fvin(stdin, stdout, label, var, conv, def, note);
}

int valueio_svin(const char* text, void* var, const char* conv, double def,
                 std::size_t* used) {
  return valueio_scantext(text, SIZE_MAX, var, conv, def, used);
}
