// What the value library's sources share and callers do not see.
#ifndef VALUEIO_INTERNAL_H
#define VALUEIO_INTERNAL_H

#include <clocale>
#include <cstddef>
#include <cstring>

#include "extended.h"

// A number as any automatic format prints it: the largest double shown whole
// with ten decimals and its commas (1 + 309 + 102 + 1 + 10 characters) fits
// with room to spare. A caller's own width or precision is cut at its end.
constexpr std::size_t numsize = 512;

// " E-324" and the like, with room for any int.
constexpr std::size_t expsize = 16;

// The conversion letters of the real kinds.
constexpr char reals[] = "eEfFgG";

inline bool has(const char* s, char c) {
  return std::strchr(s, c) != nullptr;
}

// Numbers are printed and scanned in the C locale whatever the program set;
// the C locale object is static in the C library, so this allocates nothing.
inline locale_t cnumeric() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

// A real kind's value, read as a float for kind 8 and a double otherwise.
inline double widened(const void* value, int kind) {
  if (kind == 8) {
    float f;
    std::memcpy(&f, value, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, value, sizeof d);
  return d;
}

// What "%.{places}" and the letter print for v, in small letters, written
// from to and NUL-terminated; end is the room's end. Gives the NUL's place.
char* realtext(char* to, char* end, double v, char letter, int places);

// The decimals of prec, for a real of the given kind and conversion letter.
int digits(const void* value, int kind, char letter);

// Engineering rewrite: replaces num, the text a real of kind 8 or 9 was
// formatted into, by a mantissa, and writes its exponent (" E3") into exp.
void eng(char (&num)[numsize], char (&exp)[expsize], int kind,
         const void* value);

namespace valueio {

// 10^n rounded to a double, for |n| <= 308, and to the extended format, for
// |n| <= 360; each the nearest, as a correctly rounded pow would give it.
double ten(int n);
ext tenx(int n);

}  // namespace valueio

// Digit grouping of the integer part of num, the number's own text.
void group(char (&num)[numsize]);

#endif
