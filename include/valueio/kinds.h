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
//  2. if its own text needs a letter that decides no kind yet (as j for a
//     64-bit one), give the letter a mark below pct_, add it to sizing_ (a
//     length letter) or to deciding_, and set it in letters; a length
//     letter takes its row in lengths too, which says what an integer
//     conversion is handed by it and how many bits it prints;
//  3. give it its row in the docs' tables of kinds.
// The build stops where a step is left out, but the docs', which
// Kinds.TheDocsFollowTheTable checks; Kinds.EveryRowGoesThroughTheRoutines
// then takes the new row through cf, vpr, prec and vin, and the printf
// tests take it through every directive.
// One row per kind, in the order of the codes. Apart from a c or an s,
// each kind is selected by its conversion letter with or without an h and
// an l; also names a set of them that selects it too. A char is printed
// and read as a character, not as an integer. The tables here are inline,
// one copy in a program, and hold their texts, not pointers to them, which
// a program would relocate when it is loaded.
struct kindrow {
  char own[4];         // its own conversion text
  char also[4];        // other deciding letters that select it
  unsigned char size;  // its variable's bytes (a text's: none, an array)
  bool sign;           // whether its values are signed
  bool integer;        // whether it is an integer
  bool real;           // whether it is a real
  argument hands;      // what the formatting is handed for its value
  bool grouped;        // whether its digits are grouped in threes
};

inline constexpr kindrow kindtable[] = {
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

inline constexpr std::array<unsigned short, 256> letters = [] {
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
inline constexpr std::array<std::int8_t, deciding_ + 1> kinds = [] {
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

// The reader is inline where it is called, all of it, so that the form
// it makes stays out of memory and only the parts the caller asks are
// made.
#if defined(__GNUC__) || defined(__clang__)
#define VALUEIO_INLINE [[gnu::always_inline]] inline
#else
#define VALUEIO_INLINE inline
#endif

// What a directive's length letters make of its argument: one row for
// each run of them that the routines take, and any other run is refused.
// By the conversion, what an integer one is handed and the width in bits
// that it prints, and what a real one, a c and an s are handed. An L
// before an integer conversion stands for the l of a 32-bit kind's value.
struct lengthrow {
  char text[3];
  argument integer;
  unsigned char bits;
  argument real, character, string;
};

inline constexpr lengthrow lengths[] = {
    {"", intarg, 32, doublearg, intarg, textarg},
    {"hh", intarg, 8, noarg, noarg, noarg},
    {"h", intarg, 16, noarg, noarg, noarg},
    {"l", longlongarg, 64, doublearg, noarg, noarg},
    {"L", longlongarg, 64, noarg, noarg, noarg},
};

// The flags, each a bit of form::flags in this order. The thousands flag
// groups nothing in the C locale.
inline constexpr char flagchars[] = "-+ #0'";
enum : unsigned char {
  minus_ = 1,
  plus_ = 2,
  space_ = 4,
  alt_ = 8,
  zero_ = 16
};

// What a character is inside a directive: a length letter (of a row of
// lengths), or the conversion it ends with, decimal or not.
enum : unsigned char { length_ = 2, int_ = 4, dbl_ = 8, dec_ = 16 };

inline constexpr std::array<unsigned char, 256> chars = [] {
  std::array<unsigned char, 256> t{};
  for (const lengthrow& r : lengths)
    for (const char* l = r.text; *l; ++l)
      t[static_cast<unsigned char>(*l)] = length_;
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

// A length letter sizes the kind that a text selects, and a letter that
// sizes one is a length letter: the two tables cannot know different
// letters.
constexpr bool lengthsmarked() {
  for (int c = 0; c < 256; ++c)
    if (!(is(static_cast<char>(c)) & length_) != !(letters[c] & sizing_))
      return false;
  return true;
}
static_assert(lengthsmarked(), "a length letter without its sizing mark");

// A width or a precision of a caller's format is below this.
constexpr std::size_t maxfield = 512;

// The longest directive that the routines take, as the text writes it: from
// its "%", where it has one, to its conversion character. A longer one is
// refused, whatever it prints.
constexpr std::size_t maxdirective = 30;

// How the printer writes a value by its text.
enum writing : unsigned char {
  refused,     // not at all: the text selects no kind, or a format it refuses
  automatic,   // a real's automatic text, by its conversion letter
  textual,     // a text, with its directive's blanks
  digitsonly,  // an integer's own digits, grouped, padded to the width
  directed     // the directive's text, as printf writes it, grouped
};

// The version of form's layout. The typed front builds forms in its
// caller's program; the library reads one of another version again from
// its text, which with the version keeps its place in every layout.
constexpr unsigned char formversion = 1;

// A directive's parts: its flags (of flagchars), an integer argument's
// width in bits, its conversion character (a real's letter, for an
// automatic text) and its width and precision (-1 for none).
struct parts {
  unsigned char flags = 0, bits = 32;
  char letter = 0;
  short width = 0, prec = -1;
};

// A conversion text, read once: all that the routines ask of it. The
// literal text before its directive is [text, at), the directive [at,
// post) and the literal text after it [post, end); "%%" stands for a "%"
// in them where the text holds a "%". An automatic real's text drops what
// stands before its letter, at post.
struct form {
  unsigned char version = formversion;
  const char* text = nullptr;
  const char* end = nullptr;     // the text's NUL
  const char* realat = nullptr;  // its first real letter, for prec
  const char* at = nullptr;
  const char* post = nullptr;
  int kind = -1;  // what cf gives
  writing how = refused;
  bool pct = false;   // the text holds a "%"
  bool line = false;  // a line end goes out last, after it all
  bool eng = false;   // an e around the number asks for engineering
  parts dir;
};

// Reads a width or a precision into n: refused from maxfield up, where it
// would only cost time and, in printf, memory of its size.
VALUEIO_INLINE constexpr bool bounded(const char*& p, short& n) {
  int v = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if ((v = v * 10 + (*p - '0')) >= static_cast<int>(maxfield)) return false;
  n = static_cast<short>(v);
  return true;
}

// The row of lengths that a run of length letters reaches, a letter at a
// time: after[r][c] is the row whose text is row r's and then c, or -1.
// Every row but the first is another row's text and one letter more, so
// a run reads in one step a letter.
constexpr int lengthcount = sizeof lengths / sizeof lengths[0];
constexpr std::size_t textlength(const char* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}
constexpr bool sametext(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
inline constexpr auto after = [] {
  std::array<std::array<std::int8_t, 256>, lengthcount> t{};
  for (auto& r : t)
    for (auto& c : r) c = -1;
  for (int to = 0; to < lengthcount; ++to) {
    std::size_t n = textlength(lengths[to].text);
    for (int from = 0; n && from < lengthcount; ++from)
      if (textlength(lengths[from].text) == n - 1 &&
          sametext(lengths[from].text, lengths[to].text, n - 1))
        t[from][static_cast<unsigned char>(lengths[to].text[n - 1])] =
            static_cast<std::int8_t>(to);
  }
  return t;
}();
constexpr bool lengthsreached() {
  if (*lengths[0].text) return false;  // the first row is no length at all
  for (int to = 1; to < lengthcount; ++to) {
    bool reached = false;
    for (int from = 0; from < lengthcount; ++from)
      for (int c = 0; c < 256; ++c) reached |= after[from][c] == to;
    if (!reached) return false;
  }
  return true;
}
static_assert(lengthsreached(), "a row of lengths that no run reaches");

// Each flag's bit of form::flags, none for another character.
inline constexpr auto flagbits = [] {
  std::array<unsigned char, 256> t{};
  for (int i = 0; flagchars[i]; ++i)
    t[static_cast<unsigned char>(flagchars[i])] =
        static_cast<unsigned char>(1 << i);
  return t;
}();

// Reads one directive from p (just after its "%") into d: its flags,
// width, precision, conversion and an integer argument's width. Moves p
// past it and gives what it is handed: noarg where that is none of these
// or unsafe (%n, *, $, a length run of no row, a huge width).
VALUEIO_INLINE constexpr argument directive(const char*& p, parts& d) {
  for (unsigned char b = 0; (b = flagbits[static_cast<unsigned char>(*p)]); ++p)
    d.flags = static_cast<unsigned char>(d.flags | b);
  if (!bounded(p, d.width)) return noarg;
  if (*p == '.' && !bounded(++p, d.prec)) return noarg;
  int len = 0;
  for (; is(*p) & length_; ++p)
    if ((len = after[len][static_cast<unsigned char>(*p)]) < 0) return noarg;
  const lengthrow& r = lengths[len];
  char c = *p;
  if (!c) return noarg;
  ++p;
  d.letter = c;
  d.bits = r.bits;
  if (c == 'c') return r.character;
  if (c == 's') return r.string;
  if (is(c) & int_) return r.integer;
  if (is(c) & dbl_) return r.real;
  return noarg;
}

// Whether [p, e) holds a or b.
VALUEIO_INLINE constexpr bool holds(const char* p, const char* e, char a,
                                    char b) {
  for (; p < e; ++p)
    if (*p == a || *p == b) return true;
  return false;
}

// Whether an integer's directive prints its own digits, at most padded to
// a width: no flag but "-", no precision, a conversion of the kind's own
// sign (d or i for a signed kind, u for an unsigned one), and an argument
// not narrower than the kind, as "%8ld", "%-5d", "hu" and "hhd" of an
// 8-bit kind.
VALUEIO_INLINE constexpr bool ownint(const parts& d, int kind) {
  const kindrow& r = row(kind);
  return r.integer && !(d.flags & ~minus_) && d.prec < 0 &&
         d.bits >= 8 * r.size &&
         (r.sign ? d.letter == 'd' || d.letter == 'i' : d.letter == 'u');
}

// The parts of a text's form that its letters' marks tell: its kind, its
// first real letter, whether it holds a "%".
VALUEIO_INLINE constexpr form started(const char* conv, unsigned marks,
                                      const char* end) {
  form f;
  f.text = f.at = f.post = conv;
  f.end = end;
  f.kind = kinds[marks & deciding_];
  f.pct = (marks & pct_) != 0;
  if (marks & real_)
    for (f.realat = conv; !(letter(*f.realat) & real_);) ++f.realat;
  return f;
}

// The rest of the form of a text of a kind that is not a real's automatic
// text: exactly one directive of the argument the kind is handed, where a
// text without "%" starts with one (without its "%") and the rest is
// literal.
constexpr void readdirective(form& f, unsigned marks) {
  const char* conv = f.text;
  const char* end = f.end;
  const char* at = conv;  // the directive, from its "%" where it has one
  if (f.pct)              // the first "%" that does not stand for one
    for (; *at != '%' || at[1] == '%'; at += *at == '%' ? 2 : 1)
      if (!*at) return;
  const char* p = at + f.pct;
  parts d;
  if (directive(p, d) != row(f.kind).hands ||
      static_cast<std::size_t>(p - at) > maxdirective)
    return;
  if (f.pct)  // and no other after it
    for (const char* q = p; q < end; ++q)
      if (*q == '%' && *++q != '%') return;
  f.at = at;
  f.post = p;
  f.dir = d;
  if (marks & e_) f.eng = holds(conv, at, 'e', 'E') || holds(p, end, 'e', 'E');
  if (marks & nl_)
    f.line = !holds(conv, at, '\n', '\n') && !holds(p, end, '\n', '\n');
  f.how = f.kind == str ? textual : ownint(d, f.kind) ? digitsonly : directed;
}

// Each kind's own text but a real's (which is automatic), read: its
// characters, where its directive ends, how it is written and the parts
// that differ from what started() makes of a text. No pointers, which a
// program would have to relocate when it is loaded.
struct ownform {
  char text[4];
  unsigned char length, post;
  writing how;
  char letter;
  unsigned char bits;
};

inline constexpr auto owns = [] {
  std::array<ownform, kindcount> t{};
  for (int k = 0; k < kindcount; ++k) {
    const char* own = kindtable[k].own;
    std::size_t n = textlength(own);
    form f = started(own, seen(own), own + n);
    if (real(k) || n > 3) continue;  // a short text, which read() compares
    readdirective(f, seen(own));
    for (std::size_t i = 0; i < n; ++i) t[k].text[i] = own[i];
    t[k].length = static_cast<unsigned char>(n);
    t[k].post = static_cast<unsigned char>(f.post - own);
    t[k].how = f.how;
    t[k].letter = f.dir.letter;
    t[k].bits = f.dir.bits;
  }
  return t;
}();

// Such an own text is of 1 to 3 characters, and its form differs from
// what started() makes of it only in those parts: it has no flag, width or
// precision, no line end or e, and its directive starts it.
constexpr bool ownsplain() {
  for (int k = 0; k < kindcount; ++k) {
    if (real(k)) continue;
    const char* own = kindtable[k].own;
    std::size_t n = textlength(own);
    form f = started(own, seen(own), own + n), s = f;
    readdirective(f, seen(own));
    if (n < 1 || n > 3 || f.dir.flags != s.dir.flags ||
        f.dir.width != s.dir.width || f.dir.prec != s.dir.prec ||
        f.line != s.line || f.eng != s.eng || f.at != s.at || f.how == refused)
      return false;
  }
  return true;
}
static_assert(ownsplain(), "a kind's own text with more than its directive");

// Reads conv, whose letters' marks and NUL are given, into a form: its
// kind; for a real's text without "%", its letter and what follows; for
// any other, its directive, where a kind's own text, as most calls give
// it, is taken from owns at once.
VALUEIO_INLINE constexpr form read(const char* conv, unsigned marks,
                                   const char* end) {
  form f = started(conv, marks, end);
  // The kind from its table, not from f: a byte stored there and read
  // back as a word would wait for the store.
  int k = kinds[marks & deciding_];
  bool pct = marks & pct_;
  if (k < 0) return f;
  if (real(k) && !pct) {
    f.dir.letter = *f.realat;
    f.at = f.realat;
    f.post = f.realat + 1;
    f.eng = (marks & e_) && holds(f.post, end, 'e', 'E');
    f.line = (marks & nl_) && !holds(f.post, end, '\n', '\n');
    f.how = automatic;
    return f;
  }
  // The kind's own text, or an integer's behind a "%", a "-" and a width,
  // as "%8ld": its form is the own text's, with the blanks. A width that
  // starts with 0 is the zero flag, and one too wide is for the whole
  // reading to refuse.
  const ownform& own = owns[k];
  const char* o = own.text;
  const char* p = conv;
  if (pct && *p == '%' && integer(k)) {
    bool left = *++p == '-';
    p += left;
    f.dir.flags = left ? minus_ : 0;
    if (*p == '0' || !bounded(p, f.dir.width)) p = conv;
  }
  std::size_t n = static_cast<std::size_t>(end - p);
  if (n == own.length && p[0] == o[0] && (n < 2 || p[1] == o[1]) &&
      (n < 3 || p[2] == o[2])) {
    f.post = p + own.post;
    f.how = own.how;
    f.dir.letter = own.letter;
    f.dir.bits = own.bits;  // the rest is as started() leaves it
    return f;
  }
  f.dir = parts{};
  readdirective(f, marks);
  return f;
}

// The parts of one directive alone, from just after its "%".
constexpr parts directiveof(const char* p) {
  parts d;
  directive(p, d);
  return d;
}

// The same, the marks and the NUL found here; the library's own reading
// at run time finds them faster.
constexpr form read(const char* conv) {
  const char* end = conv;
  while (*end) ++end;
  return read(conv, seen(conv), end);
}

// Whether the printer takes conv for a value of its kind.
constexpr bool accepted(const char* conv) {
  return read(conv).how != refused;
}

}  // namespace detail
}  // namespace valueio

#endif
