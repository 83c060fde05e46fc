// The C++ core of the routines, under their C interface: what the typed
// front and the calculator build on. Not an interface of its own; C++17.
#ifndef VALUEIO_CORE_H
#define VALUEIO_CORE_H

#include <cstdio>

namespace valueio {

// The core of vin, telling whether the reply gave the value.
bool prompt(std::FILE* in, std::FILE* out, const char* label, void* var,
            const char* conv, double def, const char* note);

namespace detail {

// What "%.{places}" and the letter (e, f or g) print for v in the C locale,
// in small letters, whatever C library the program runs on, written from to
// and NUL-terminated, with its integer digits grouped by commas if asked;
// end is the room's end, at least 64 characters on: the parts of a number
// are copied in fixed blocks. Gives the NUL's place.
char* realtext(char* to, char* end, double v, char letter, int places,
               bool commas = false);

}  // namespace detail
}  // namespace valueio

#endif
