// valueio for C++: the variable's type picks the conversion text, and checks
// one that the caller gives.
//
//   double length;
//   valueio::ask("Length", length, 2.5, "m");         // Length [2.5 m] ?
//   valueio::ask("Length", length, "%.3lf", 2.5, "m"); // Length [2.500 m] ?
//   valueio::show("Total", total, "le m\n");           // Total = 1.25 E3 m
//
//   type                          text     type                       text
//   char                          c        std::int16_t, uint16_t     d, u
//   char[N], N >= 40              s        std::int32_t, uint32_t     ld, lu
//   std::int8_t, std::uint8_t     hd, hu   float, double              f, lf
//
// A literal conversion text is read and checked against the variable's type
// when the program is compiled (from C++20; C++17 may do both when it
// runs), so that the call reads no text: "lf" for a float, a text that
// selects no kind, or one that vpr would refuse ("%lf%lf", "%*lf"), does
// not compile. A text known only at run time goes through
// valueio::runtime(), is read once and checked when used: a mismatch
// prints the routines' error line, changes nothing, and the call gives
// false. The prompts, the printed bytes and the stored values are
// those of vin and vpr with the same text.
#ifndef VALUEIO_TYPED_H
#define VALUEIO_TYPED_H

// The rest is left out below C++17, so that the one line says it all.
#if __cplusplus < 201703L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 201703L)
#error "valueio/typed.h needs C++17; valueio/valueio.h serves C and older C++"
#else

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "core.h"
#include "kinds.h"

namespace valueio {

// What a reply gave: the value, or else the default (a text's old text)
// was kept; and whether the input has ended.
struct answer {
  bool given;
  bool ended;
  constexpr explicit operator bool() const { return given; }
};

// What scan read: whether the text gave the value (or else the default, a
// text's old text, was kept), and how many of its characters the value
// took, white space before it included.
struct scanned {
  bool given;
  std::size_t used;
  constexpr explicit operator bool() const { return given; }
};

namespace detail {

// The kind of a type that the table of kinds holds, -1 for another.
template <class T, int K = 0>
constexpr int kindoftype() {
  if constexpr (K == kindcount)
    return -1;
  else if constexpr (std::is_same_v<T, kindtype<K>>)
    return K;
  else
    return kindoftype<T, K + 1>();
}

// Each type's kind and its own text; char* stands for a text variable.
template <class T, int K = kindoftype<T>()>
struct of {
  static constexpr int kind = K;
  static constexpr const char* own = kindtable[K].own;
};
template <class T>
struct of<T, -1> {
  static_assert(sizeof(T) != sizeof(T),
                "valueio: no value kind holds this type; use char, a char "
                "array, std::int8_t to std::uint32_t, float or double");
};

template <class T>
struct id {
  using type = T;
};

// Called only where a literal text fails its check, so that the compiler
// stops there and names what was expected.
void conversion_text_selects_no_kind();
template <class T>
void conversion_text_selects_another_kind_than_for(T*);
void conversion_text_is_refused_by_vpr();

}  // namespace detail

// A text known only at run time, checked when it is used.
struct runtime_text {
  const char* s;
};
constexpr runtime_text runtime(const char* s) {
  return {s};
}

namespace detail {
// Selects a type's own conversion text, read when the program is compiled.
struct owntext {};
}  // namespace detail

// A conversion text for a variable of type T (char* for a text), read into
// its form once: a literal one when the program is compiled (from C++20;
// C++17 may read it when it runs), one known only at run time when it is
// given.
template <class T>
class conversion {
 public:
// clang 14 has consteval as this needs it, without its feature macro.
#if (defined(__cpp_consteval) && __cpp_consteval >= 201811L) || \
    (defined(__clang__) && __clang_major__ >= 14 && __cplusplus >= 202002L)
  template <std::size_t N>
  consteval conversion(const char (&s)[N]) : f_(detail::read(s)) {
    if (f_.kind < 0)
      detail::conversion_text_selects_no_kind();
    else if (f_.kind != detail::of<T>::kind)
      detail::conversion_text_selects_another_kind_than_for<T>(nullptr);
    else if (f_.how == detail::refused)
      detail::conversion_text_is_refused_by_vpr();
  }
#else
  template <std::size_t N>
  constexpr conversion(const char (&s)[N]) : f_(detail::read(s)) {}
#endif
  conversion(runtime_text t) : f_(detail::readform(t.s)) {}
  constexpr conversion(detail::owntext)
      : f_(detail::read(detail::of<T>::own)) {}

  constexpr const char* c_str() const {
    return f_.text;
  }
  constexpr const detail::form& form() const {
    return f_;
  }
  // Selects T's kind, or none, which the routine itself reports.
  constexpr bool fits() const {
    return f_.kind < 0 || f_.kind == detail::of<T>::kind;
  }

 private:
  detail::form f_;
};

namespace detail {

// Each type's own text, read when the program is compiled.
template <class T>
inline constexpr conversion<T> own{owntext{}};

template <class T>
using same = typename id<T>::type;
// A variable that holds one value, not a text.
template <class T>
using notext =
    std::enable_if_t<!std::is_array_v<T> && !std::is_same_v<T, std::string>,
                     int>;

// A label: a NUL-terminated text, or a std::string's.
struct label_text {
  label_text(const char* s) : s(s) {}
  label_text(const std::string& s) : s(s.c_str()) {}
  const char* s;
};

// A text of another kind than the variable's: the prompt stops as vin's
// does for an unusable text, and nothing is read.
inline answer refusal(std::FILE* in, std::FILE* out, label_text label) {
  // One call: one unit among other threads' output.
  std::fprintf(out, "%s [VIN ERROR\n", label.s);
  return {false, std::feof(in) != 0};
}

// A text variable, of 40 bytes at least.
inline answer asktext(std::FILE* in, std::FILE* out, label_text label,
                      char* var, conversion<char*> conv) {
  if (!conv.fits()) return refusal(in, out, label);
  bool given = promptform(in, out, label.s, var, conv.form(), 0, "") == 1;
  return {given, std::feof(in) != 0};
}

// Each routine of the front checks a text known only at run time the same
// way: one of another kind than the variable's changes nothing, and
// printing shows vpr's error line.
template <class T>
void shown(std::FILE* out, label_text label, const void* v,
           conversion<T> conv) {
  if (conv.fits())
    printform(out, label.s, v, conv.form());
  else
    std::fputs("vpr ERROR\n", out);
}

// What vpr prints for value without a label, or nothing for a text that
// selects no kind, another kind, or that the printer refuses. Most texts
// fit the first room; a longer one is written again into a string of its
// length.
template <class T>
std::string textof(const void* value, conversion<T> conv) {
  if (!conv.fits()) return {};
  char room[64];
  int n = snprintform(room, sizeof room, "", value, conv.form());
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof room)
    return std::string(room, static_cast<std::size_t>(n));
  std::string s(static_cast<std::size_t>(n), '\0');
  snprintform(s.data(), s.size() + 1, "", value, conv.form());
  return s;
}

template <class T>
scanned scanfrom(std::string_view text, void* var, conversion<T> conv,
                 double def) {
  if (!conv.fits()) return {false, 0};
  std::size_t used = 0;
  int r = scanform(text.data(), text.size(), var, conv.form(), def, &used);
  return {r == 1, used};
}

}  // namespace detail

// Asks for var on out with the default def, reading one line of in.
template <class T, detail::notext<T> = 0>
answer ask(std::FILE* in, std::FILE* out, detail::label_text label, T& var,
           detail::same<conversion<T>> conv, detail::same<T> def,
           const char* note = "") {
  if (!conv.fits()) return detail::refusal(in, out, label);
  bool given = detail::promptform(in, out, label.s, &var, conv.form(),
                                  static_cast<double>(def), note) == 1;
  return {given, std::feof(in) != 0};
}
template <class T, detail::notext<T> = 0>
answer ask(std::FILE* in, std::FILE* out, detail::label_text label, T& var,
           detail::same<T> def, const char* note = "") {
  return ask(in, out, label, var, detail::own<T>, def, note);
}
template <std::size_t N>
answer ask(std::FILE* in, std::FILE* out, detail::label_text label,
           char (&var)[N], conversion<char*> conv = detail::own<char*>) {
  static_assert(N >= 40, "valueio: a text variable needs 40 bytes");
  return detail::asktext(in, out, label, var, conv);
}
// A std::string's old text is the default, shown whole; a reply keeps its
// first 39 characters, as for a char array.
inline answer ask(std::FILE* in, std::FILE* out, detail::label_text label,
                  std::string& var,
                  conversion<char*> conv = detail::own<char*>) {
  std::string room = var;
  room.resize(room.size() < 40 ? 40 : room.size() + 1);
  answer a = detail::asktext(in, out, label, room.data(), conv);
  if (a.given) var = room.c_str();
  return a;
}

// The same on the console.
template <class T, detail::notext<T> = 0>
answer ask(detail::label_text label, T& var, detail::same<conversion<T>> conv,
           detail::same<T> def, const char* note = "") {
  return ask(stdin, stdout, label, var, conv, def, note);
}
template <class T, detail::notext<T> = 0>
answer ask(detail::label_text label, T& var, detail::same<T> def,
           const char* note = "") {
  return ask(stdin, stdout, label, var, def, note);
}
template <std::size_t N>
answer ask(detail::label_text label, char (&var)[N],
           conversion<char*> conv = detail::own<char*>) {
  return ask(stdin, stdout, label, var, conv);
}
inline answer ask(detail::label_text label, std::string& var,
                  conversion<char*> conv = detail::own<char*>) {
  return ask(stdin, stdout, label, var, conv);
}

// Prints "label = " and v on out.
template <class T, detail::notext<T> = 0>
void show(std::FILE* out, detail::label_text label, const T& v,
          detail::same<conversion<T>> conv = detail::own<T>) {
  detail::shown(out, label, &v, conv);
}
template <std::size_t N>
void show(std::FILE* out, detail::label_text label, const char (&v)[N],
          conversion<char*> conv = detail::own<char*>) {
  detail::shown(out, label, v, conv);
}
inline void show(std::FILE* out, detail::label_text label, const std::string& v,
                 conversion<char*> conv = detail::own<char*>) {
  detail::shown(out, label, v.c_str(), conv);
}

// The same on the console.
template <class T, detail::notext<T> = 0>
void show(detail::label_text label, const T& v,
          detail::same<conversion<T>> conv = detail::own<T>) {
  show(stdout, label, v, conv);
}
template <std::size_t N>
void show(detail::label_text label, const char (&v)[N],
          conversion<char*> conv = detail::own<char*>) {
  show(stdout, label, v, conv);
}
inline void show(detail::label_text label, const std::string& v,
                 conversion<char*> conv = detail::own<char*>) {
  show(stdout, label, v, conv);
}

// The text that show prints for v, without a label and its " = ".
template <class T, detail::notext<T> = 0>
std::string format(const T& v,
                   detail::same<conversion<T>> conv = detail::own<T>) {
  return detail::textof(&v, conv);
}
template <std::size_t N>
std::string format(const char (&v)[N],
                   conversion<char*> conv = detail::own<char*>) {
  return detail::textof(v, conv);
}
inline std::string format(const std::string& v,
                          conversion<char*> conv = detail::own<char*>) {
  return detail::textof(v.c_str(), conv);
}

// Reads var from text as ask reads it from a reply line, with the default
// def: the text ends at its end, its NUL or its first newline.
template <class T, detail::notext<T> = 0>
scanned scan(std::string_view text, T& var, detail::same<conversion<T>> conv,
             detail::same<T> def) {
  return detail::scanfrom(text, &var, conv, static_cast<double>(def));
}
template <class T, detail::notext<T> = 0>
scanned scan(std::string_view text, T& var, detail::same<T> def) {
  return scan(text, var, detail::own<T>, def);
}
template <std::size_t N>
scanned scan(std::string_view text, char (&var)[N],
             conversion<char*> conv = detail::own<char*>) {
  static_assert(N >= 40, "valueio: a text variable needs 40 bytes");
  return detail::scanfrom(text, var, conv, 0);
}
inline scanned scan(std::string_view text, std::string& var,
                    conversion<char*> conv = detail::own<char*>) {
  std::string room = var;
  room.resize(room.size() < 40 ? 40 : room.size() + 1);
  scanned s = detail::scanfrom(text, room.data(), conv, 0);
  if (s.given) var = room.c_str();
  return s;
}

}  // namespace valueio

#endif  // C++17

#endif
