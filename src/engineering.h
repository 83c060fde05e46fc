// The engineering text of a real: a mantissa and a power of ten that is a
// multiple of 3.
#ifndef VALUEIO_ENGINEERING_H
#define VALUEIO_ENGINEERING_H

namespace valueio::detail {

// The engineering text of a real: writes into num (numsize characters of
// room) the mantissa with its commas and its exponent (" E3"), and gives
// their end, without a NUL. A value that is not finite keeps its text:
// null. A float's (where isfloat) has a float's mantissa.
char* eng(char* num, double v, bool isfloat);

}  // namespace valueio::detail

#endif
