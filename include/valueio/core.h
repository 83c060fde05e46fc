// The C++ core of the routines, under their C interface: what the typed
// front and the calculator build on. Not an interface of its own; C++17.
#ifndef VALUEIO_CORE_H
#define VALUEIO_CORE_H

#include <cstddef>
#include <cstdio>

namespace valueio {

// The core of vin, telling whether the reply gave the value.
bool prompt(std::FILE* in, std::FILE* out, const char* label, void* var,
            const char* conv, double def, const char* note);

// The core of svin, on a text of at most n characters, which ends sooner
// at its NUL or its first newline.
int fromtext(const char* text, std::size_t n, void* var, const char* conv,
             double def, std::size_t* used);

}  // namespace valueio

#endif
