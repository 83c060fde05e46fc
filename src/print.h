// The printer, for the routines that print a value among their own text.
#ifndef VALUEIO_PRINT_H
#define VALUEIO_PRINT_H

#include "sink.h"

namespace valueio::detail {

// What vpr prints, the error lines included, gathered into o.
void render(sink& o, const char* label, const void* value, const char* conv);

}  // namespace valueio::detail

#endif
