// A library of the consumer's own on the typed front, which it installs
// and exports.
#include <string>

#include <valueio/typed.h>

std::string area(double a) {
  return valueio::format(a, "lf mm2");
}
