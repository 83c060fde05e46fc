// The C++ core of the routines, under their C interface: what the typed
// front and the calculator build on, as C++ names of the library's C entry
// points. Not an interface of its own; C++17.
#ifndef VALUEIO_CORE_H
#define VALUEIO_CORE_H

#include <cstddef>
#include <cstdio>

// The routines' full names alone: a C++ file that includes the front
// keeps the short C names for its own, unless it includes valueio.h too.
#ifdef VALUEIO_NO_SHORT_NAMES
#include "valueio.h"
#else
#define VALUEIO_NO_SHORT_NAMES
#include "valueio.h"
#undef VALUEIO_NO_SHORT_NAMES
#endif

namespace valueio {

// The core of vin, telling whether the reply gave the value.
inline bool prompt(std::FILE* in, std::FILE* out, const char* label, void* var,
                   const char* conv, double def, const char* note) {
  return valueio_prompt(in, out, label, var, conv, def, note) == 1;
}

// The core of svin, on a text of at most n characters, which ends sooner
// at its NUL or its first newline.
inline int fromtext(const char* text, std::size_t n, void* var,
                    const char* conv, double def, std::size_t* used) {
  return valueio_scantext(text, n, var, conv, def, used);
}

}  // namespace valueio

#endif
