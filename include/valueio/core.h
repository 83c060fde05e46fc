// The C++ core of the routines, beside their C interface: what the typed
// front builds on, the routines by a conversion text's form. Not an
// interface of its own; C++17.
#ifndef VALUEIO_CORE_H
#define VALUEIO_CORE_H

#include <cstddef>
#include <cstdio>

#include "kinds.h"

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
namespace detail {

// The routines by a conversion text's form, which the typed front reads
// when its program is compiled, or once at run time with readform(). The
// library reads a form of another layout again from its text.
VALUEIO_API form readform(const char* conv);
VALUEIO_API void printform(std::FILE* out, const char* label, const void* var,
                           const form& conv);
VALUEIO_API int snprintform(char* buf, std::size_t size, const char* label,
                            const void* var, const form& conv);
VALUEIO_API int promptform(std::FILE* in, std::FILE* out, const char* label,
                           void* var, const form& conv, double def,
                           const char* note);
VALUEIO_API int scanform(const char* text, std::size_t n, void* var,
                         const form& conv, double def, std::size_t* used);

}  // namespace detail

}  // namespace valueio

#endif
