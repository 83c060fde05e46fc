// The printer, for the routines that print a value among their own text.
#ifndef VALUEIO_PRINT_H
#define VALUEIO_PRINT_H

#include "sink.h"
#include "valueio/kinds.h"

namespace valueio::detail {

// What vpr prints by a text's form, the error lines included, gathered
// into o.
void render(sink& o, const char* label, const void* var, const form& f);

}  // namespace valueio::detail

#endif
