// The library's version as it was built, for a program to tell which
// library it runs with, where that may be another than its headers'.
#include "valueio/valueio.h"

int valueio_version(void) {
  return VALUEIO_VERSION;
}
