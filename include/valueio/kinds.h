// The value kinds, in one table, and how the value routines read a
// conversion text: the kind it selects, and whether they accept it. The
// printer and the input use these at run time and the typed front at
// compile time, so that they cannot disagree. C++17; not an interface of
// its own.
#ifndef VALUEIO_KINDS_H
#define VALUEIO_KINDS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace valueio {
namespace detail {

// The value kinds, the codes that cf gives: each named for the variable it
// stands for, a char, a text, then integers and reals by sign and width.
enum kind : std::int8_t { chr, str, s8, u8, s16, u16, s32, u32, f32, f64 };

// What the formatting is handed for a kind's value, as printf's varargs
// take it.
enum argument : unsigned char {
  noarg,
  intarg,
  textarg,
  longlongarg,
  doublearg
};

// To add a kind:
//  1. give it a code at the end of enum kind (the codes are cf's answers,
//     which callers keep), a row at the end of kindtable and its variable's
//     type at the end of kindtypes, and name the new last code in the
//     static_assert that counts the rows;
//  2. if its own text needs a letter that decides no kind yet (as j), give
//     the letter a mark below pct_, add it to sizing_ (a length letter) or
//     to deciding_, and set it in letters; then teach takes() and usual()
//     what it means before a conversion, and read() in directive.cpp the
//     width it gives;
//  3. an integer of another size than 1, 2 or 4 bytes stops the build at
//     integersfit() in value.h: integral() beside it and plainint() in
//     print.cpp read and write 32 bits.
// Kinds.EveryRowGoesThroughTheRoutines then takes the new row through cf,
// vpr, prec and vin, and fails where its value is not read as its type.
// One row per kind, in the order of the codes. Apart from a c or an s,
// each kind is selected by its conversion letter with or without an h and
// an l; also names a set of them that selects it too. A char is printed
// and read as a character, not as an integer.
struct kindrow {
  const char* own;     // its own conversion text
  const char* also;    // other deciding letters that select it
  unsigned char size;  // its variable's bytes (a text's: none, an array)
  bool sign;           // whether its values are signed
  bool integer;        // whether it is an integer
  bool real;           // whether it is a real
  argument hands;      // what the formatting is handed for its value
  bool grouped;        // whether its digits are grouped in threes
};

constexpr kindrow kindtable[] = {
    {"c", "", 1, true, false, false, intarg, false},        // chr
    {"s", "", 0, false, false, false, textarg, false},      // str
    {"hd", "", 1, true, true, false, intarg, false},        // s8
    {"hu", "", 1, false, true, false, intarg, false},       // u8
    {"d", "hld", 2, true, true, false, intarg, true},       // s16
    {"u", "hlu", 2, false, true, false, intarg, true},      // u16
    {"ld", "hf", 4, true, true, false, longlongarg, true},  // s32
    {"lu", "", 4, false, true, false, longlongarg, true},   // u32
    {"f", "hlf", 4, true, false, true, doublearg, true},    // f32
    {"lf", "", 8, true, false, true, doublearg, true},      // f64
};
constexpr int kindcount = sizeof kindtable / sizeof kindtable[0];

// Each kind's variable, in the table's order; a text's is a char array,
// which the routines take as char*.
using kindtypes =
    std::tuple<char, char*, std::int8_t, std::uint8_t, std::int16_t,
               std::uint16_t, std::int32_t, std::uint32_t, float, double>;
template <int K>
using kindtype = std::tuple_element_t<K, kindtypes>;

constexpr const kindrow& row(int k) {
  return kindtable[k];
}

// The kinds for which a column holds, as bits: a test of one costs a shift.
template <class F>
constexpr unsigned kindbits(F holds) {
  unsigned bits = 0;
  for (int k = 0; k < kindcount; ++k)
    if (holds(kindtable[k])) bits |= 1u << k;
  return bits;
}
constexpr unsigned realbits = kindbits([](const kindrow& r) { return r.real; });
constexpr unsigned integerbits =
    kindbits([](const kindrow& r) { return r.integer; });
constexpr unsigned floatbits = kindbits(
    [](const kindrow& r) { return r.real && r.size == sizeof(float); });

constexpr bool real(int k) {
  return realbits >> k & 1;
}
constexpr bool integer(int k) {
  return integerbits >> k & 1;
}
// A real kind that holds a float; the other holds a double.
constexpr bool single(int k) {
  return floatbits >> k & 1;
}

// A character's marks: one bit for each letter that decides a kind,
// wherever it stands in a text, and one for each of the few others that
// one pass over a text looks for. Those stand at the top, so that a new
// deciding letter takes the next free bit below them.
enum : unsigned short {
  c_ = 1,
  s_ = 2,
  real_ = 4,
  u_ = 8,
  di_ = 16,
  h_ = 32,
  l_ = 64,
  pct_ = 0x2000,
  nl_ = 0x4000,
  e_ = 0x8000
};
// The marks of the letters that size a kind, and of all the letters that
// decide one, which index kinds below.
inline constexpr unsigned sizing_ = h_ | l_;
inline constexpr unsigned deciding_ = c_ | s_ | real_ | u_ | di_ | sizing_;

constexpr std::array<unsigned short, 256> letters = [] {
  std::array<unsigned short, 256> t{};
  t['c'] = c_;
  t['s'] = s_;
  for (char r : {'e', 'E', 'f', 'F', 'g', 'G'})
    t[static_cast<unsigned char>(r)] = real_;
  t['u'] = u_;
  t['d'] = t['i'] = di_;
  t['h'] = h_;
  t['l'] = t['L'] = l_;
  t['%'] = pct_;
  t['\n'] = nl_;
  t['e'] = t['E'] = real_ | e_;
  return t;
}();

constexpr unsigned short letter(char c) {
  return letters[static_cast<unsigned char>(c)];
}

// The marks of all the letters of a text, together.
constexpr unsigned seen(const char* s) {
  unsigned marks = 0;
  for (; *s; ++s) marks |= letter(*s);
  return marks;
}

// The kind that each set of deciding letters selects, from the table: a c,
// then an s, decide alone; else the first of a real, a u and a d or i
// letter, with the h and the l that the text holds, and nothing more.
constexpr std::array<std::int8_t, deciding_ + 1> kinds = [] {
  std::array<std::int8_t, deciding_ + 1> t{};
  for (unsigned set = 0; set <= deciding_; ++set) {
    unsigned conv = set & (real_ | u_ | di_), key = set & c_;
    if (conv & real_) conv = real_;  // a real letter first, then a u
    if (conv & u_) conv = u_;
    if (!key) key = set & s_;
    if (!key && conv) key = conv | (set & sizing_);
    t[set] = -1;
    for (int k = 0; k < kindcount; ++k) {
      const char* also = kindtable[k].also;
      if (seen(kindtable[k].own) == key || (*also && seen(also) == key))
        t[set] = static_cast<std::int8_t>(k);
    }
  }
  return t;
}();

// The kind that cf gives a conversion text, -1 for none, without its line.
constexpr int kindof(const char* s) {
  return kinds[seen(s) & deciding_];
}

// Each kind's own text selects it.
constexpr bool ownselect() {
  for (int k = 0; k < kindcount; ++k)
    if (kindof(kindtable[k].own) != k) return false;
  return true;
}
static_assert(ownselect(), "a kind's own text selects another kind");
static_assert(kindcount == f64 + 1, "one row for each kind");

// Each row's variable is of its bytes and sort, and an integer's of its
// sign (a char is taken as signed, whatever the machine's char is).
template <std::size_t... K>
constexpr bool rowsfit(std::index_sequence<K...>) {
  return ((std::is_pointer_v<kindtype<K>> ||
           (sizeof(kindtype<K>) == kindtable[K].size &&
            (!kindtable[K].integer ||
             std::is_signed_v<kindtype<K>> == kindtable[K].sign) &&
            std::is_floating_point_v<kindtype<K>> == kindtable[K].real)) &&
          ...);
}
static_assert(rowsfit(std::make_index_sequence<kindcount>()),
              "a row does not fit its type");

// What a character is inside a directive: a flag, a length letter, and the
// argument it takes, decimal or not.
enum : unsigned char { flag_ = 1, length_ = 2, int_ = 4, dbl_ = 8, dec_ = 16 };

constexpr std::array<unsigned char, 256> chars = [] {
  std::array<unsigned char, 256> t{};
  for (char c : {'-', '+', ' ', '#', '0', '\''})
    t[static_cast<unsigned char>(c)] = flag_;
  for (char c : {'h', 'l', 'L', 'q', 'j', 'z', 't'})
    t[static_cast<unsigned char>(c)] = length_;
  for (char c : {'o', 'x', 'X'}) t[static_cast<unsigned char>(c)] = int_;
  for (char c : {'d', 'i', 'u'}) t[static_cast<unsigned char>(c)] = int_ | dec_;
  for (char c : {'a', 'A'}) t[static_cast<unsigned char>(c)] = dbl_;
  for (char c : {'e', 'E', 'f', 'F', 'g', 'G'})
    t[static_cast<unsigned char>(c)] = dbl_ | dec_;
  return t;
}();

constexpr unsigned char is(char c) {
  return chars[static_cast<unsigned char>(c)];
}

// A width or a precision of a caller's format is below this.
constexpr std::size_t maxfield = 512;

// The longest directive that the printer copies, as the text writes it: from
// its "%", where it has one, to its conversion character. A longer one is
// refused.
constexpr std::size_t maxdirective = 30;

// Skips a width or a precision. A larger one would only cost time and, in
// printf, memory of its size: it is refused.
constexpr bool bounded(const char*& p) {
  std::size_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if ((n = n * 10 + static_cast<std::size_t>(*p - '0')) >= maxfield)
      return false;
  return true;
}

// Reads one conversion from p (just after its "%") and tells what argument it
// takes; noarg when it takes none of these or is unsafe
// (%n, *, $, a length letter the type does not have, a huge width). An L
// before an integer conversion stands for the l of a 32-bit kind's value.
// bare tells whether it has no flag, width or precision.
constexpr argument takes(const char*& p, bool& bare) {
  const char* start = p;
  while (is(*p) & flag_) ++p;
  if (!bounded(p)) return noarg;
  if (*p == '.' && !bounded(++p)) return noarg;
  bare = p == start;
  const char* len = p;
  while (is(*p) & length_) ++p;
  std::size_t n = static_cast<std::size_t>(p - len);
  char c = *p;
  if (c == '\0') return noarg;
  ++p;
  bool none = n == 0, l = n == 1 && *len == 'l';
  bool L = n == 1 && *len == 'L';
  bool h = (n == 1 || n == 2) && len[0] == 'h' && len[n - 1] == 'h';
  if (c == 'c') return none ? intarg : noarg;
  if (c == 's') return none ? textarg : noarg;
  if (is(c) & int_) return none || h ? intarg : l || L ? longlongarg : noarg;
  if (is(c) & dbl_) return none || l ? doublearg : noarg;
  return noarg;
}

// Whether c converts an integer kind's value with its own sign: d or i for
// a signed one, u for an unsigned one.
constexpr bool own(char c, int kind) {
  if (!integer(kind)) return false;
  return row(kind).sign ? c == 'd' || c == 'i' : c == 'u';
}

// The usual plain texts at once: the length letters of the kind, then its
// conversion, as in "d", "hu", "hhi" and "ld". Moves p past them.
constexpr bool usual(const char*& p, int kind) {
  const char* q = p;
  char len = row(kind).own[0];  // the own text's length letter, if any
  if (len == 'l') {
    if (*q != 'l' && *q != 'L') return false;
    ++q;
  } else if (len == 'h') {
    if (*q != 'h') return false;
    q += 1 + (q[1] == 'h');
  }
  if (!own(*q, kind)) return false;
  p = q + 1;
  return true;
}

// A text without "%" of a kind below f32 is what follows the "%" of one
// directive: moves p past it and tells whether the routines take it, and
// whether it is plain (its length letters and a conversion of the kind's own
// sign, with no flag, width or precision), which prints the value itself.
// hh narrows a 16-bit value to 8 bits, as only printf does.
constexpr bool directive(const char*& p, int kind, bool& plain) {
  const char* from = p;
  plain = usual(p, kind);
  if (plain) return true;
  bool bare = false;
  if (takes(p, bare) != row(kind).hands) return false;
  plain = bare && !(row(kind).size > 1 && p - from == 3 && *from == 'h') &&
          own(p[-1], kind);
  return plain || static_cast<std::size_t>(p - from) <= maxdirective;
}

// A caller's whole format: exactly one conversion, of the kind's argument,
// found at [at, end) from its "%" on; "%%" stands for a "%".
constexpr bool onedirective(const char* conv, int kind, const char*& at,
                            const char*& end) {
  at = nullptr;
  for (const char* p = conv; *p;) {
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    const char* c = p - 1;
    bool bare = false;
    if (at || takes(p, bare) != row(kind).hands) return false;
    at = c;
    end = p;
  }
  return at && static_cast<std::size_t>(end - at) <= maxdirective;
}

// Whether the printer takes conv for a value of its kind: a kind, and for a
// text with "%" one conversion of the kind's argument, for one without a
// directive that the kind's argument fits (a real's letter always does).
constexpr bool accepted(const char* conv) {
  unsigned marks = seen(conv);
  int kind = kinds[marks & deciding_];
  const char* at = conv;
  const char* end = conv;
  bool plain = false;
  if (kind < 0) return false;
  if (marks & pct_) return onedirective(conv, kind, at, end);
  return real(kind) || directive(at, kind, plain);
}

}  // namespace detail
}  // namespace valueio

#endif
