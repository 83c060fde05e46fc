// A caller's printf-style directive, printed for a value.
#ifndef VALUEIO_DIRECTIVE_H
#define VALUEIO_DIRECTIVE_H

#include <cstddef>

#include "value.h"
#include "valueio/kinds.h"

namespace valueio::detail {

// What the directive of a caller's format, as read into its parts, prints
// for the value of a kind other than the text kind, into num with its numsize
// characters of room: gives its end. With commas, the decimal digits of an
// integer of 16 bits or more, and of a real's e, f or g text, are grouped as
// group() would group printf's text. The text ends at a NUL, as a char of 0
// printed with %c makes, and one is written at its end.
char* formatted(char* num, const parts& d, int kind, number v,
                bool commas = false);

// The same for a text: what goes before it, its length and what comes
// after, as blanks.
struct padded {
  std::size_t before, len, after;
};
padded textwidth(const parts& d, const char* text);

}  // namespace valueio::detail

#endif
