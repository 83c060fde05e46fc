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

// Reads one line without its newline into line, dropping the white space
// at its start when blanks is set; cut tells whether the line went on past
// what line holds. At end of input, or on a read error, before any
// character, line is left empty, like an empty reply. Gives its length.
std::size_t readline(std::FILE* in, char (&line)[linesize], bool blanks,
                     bool& cut) {
  // Space, \t, \v, \f and \r: the white space that goes before a number.
  constexpr std::uint64_t white =
      1ull << ' ' | 1u << '\t' | 1u << '\v' | 1u << '\f' | 1u << '\r';
  std::size_t len = 0;
  cut = false;
  // One lock for the line, and then each character straight from the
  // stream's buffer.
  bool held = lock(in);
  int c = next(in);
  if (blanks)
    while (static_cast<unsigned>(c) <= ' ' && (white >> c & 1)) c = next(in);
  for (; c != EOF && c != '\n'; c = next(in)) {
    if (len + 1 < sizeof line)
      line[len++] = static_cast<char>(c);
    else
      cut = true;
  }
  unlock(in, held);
  line[len] = '\0';
  return len;
}

// Ends the prompt, sends it on its way in one write, and reads the reply
// line, as readline does. e is the errno of the call's first failure, a
// failed write's or else a failed read's, which a later scan would clear.
std::size_t reply(std::FILE* in, sink& o, char (&line)[linesize], bool blanks,
                  bool& cut, int& e) {
  o.put("] ? ");
  o.end();
  e = std::fflush(o.out) == 0 ? 0 : errno;
  std::size_t len = readline(in, line, blanks, cut);
  if (!e) e = errno;
  return len;
}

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

// Shows def, finishes the prompt, reads the reply and stores its value as T
// (scanned as S and reduced to T), or def when it yields none; true for a
// value of the reply's.
template <class T, class S = T>
bool ask(std::FILE* in, sink& o, void* var, const char* conv, const char* note,
         T def) {
  render(o, "", &def, conv);
  if (*note) {
    o.put(" ");
    o.put(note, std::strlen(note));
  }
  char line[linesize];
  bool cut;
  int e;
  std::size_t len = reply(in, o, line, !std::is_same_v<T, char>, cut, e);
  S v;
  std::size_t used = 0;
  bool got = scanned(line, v, used) && !(cut && used == len);
  T r = got ? static_cast<T>(v) : def;
  std::memcpy(var, &r, sizeof r);
  errno = e;
  return got;
}

// An integer kind, whose default keeps the low bits of w. Its reply is
// read at 64 bits and keeps the low bits too.
template <class T>
bool readint(std::FILE* in, sink& o, void* var, const char* conv,
             const char* note, long long w) {
  using S =
      std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
  return ask<T, S>(in, o, var, conv, note, static_cast<T>(w));
}

bool text(std::FILE* in, sink& o, char* var) {
  o.put(var, std::strlen(var));
  char line[linesize];
  bool cut;
  int e;
  std::size_t len = reply(in, o, line, false, cut, e);
  errno = e;
  if (len == 0) return false;
  std::size_t n = strnlen(line, textsize - 1);
  std::memcpy(var, line, n);
  var[n] = '\0';
  return true;
}

// Reads the variable of kind K or a later one, as its type is read: a
// text, a char, an integer whose default keeps the low bits of def's
// whole part, or a real.
template <int K = 0>
[[gnu::always_inline]] inline bool read(std::FILE* in, sink& o, void* var,
                                        const char* conv, const char* note,
                                        double def, int kind) {
  using T = kindtype<K>;
  if (kind != K) {
    if constexpr (K + 1 < kindcount)
      return read<K + 1>(in, o, var, conv, note, def, kind);
    return false;
  }
  if constexpr (std::is_pointer_v<T>)
    return text(in, o, static_cast<char*>(var));
  else if constexpr (std::is_floating_point_v<T>)
    return ask<T>(in, o, var, conv, note, static_cast<T>(def));
  else if constexpr (std::is_same_v<T, char>)
    return ask<char>(in, o, var, conv, note, static_cast<char>(truncated(def)));
  else
    return readint<T>(in, o, var, conv, note, truncated(def));
}

// The prompt is gathered and goes out in one write, one unit among other
// threads' output; one that does not fit goes out under the output's lock.
bool input(std::FILE* in, std::FILE* out, const char* label, void* var,
           const char* conv, double def, const char* note) {
  sink o(out);
  o.put(label, std::strlen(label));
  o.put(" [");
  int kind = look(conv).kind;
  if (kind < 0) {
    o.put("cf ERROR\nVIN ERROR\n");
    o.end();
    return false;
  }
  return read(in, o, var, conv, note, def, kind);
}

}  // namespace

bool valueio::prompt(std::FILE* in, std::FILE* out, const char* label,
                     void* var, const char* conv, double def,
                     const char* note) {
  return input(in, out, label, var, conv, def, note);
}

void fvin(std::FILE* in, std::FILE* out, const char* label, void* var,
          const char* conv, double def, const char* note) {
  valueio::prompt(in, out, label, var, conv, def, note);
}

void vin(const char* label, void* var, const char* conv, double def,
         const char* note) {
  fvin(stdin, stdout, label, var, conv, def, note);
}
