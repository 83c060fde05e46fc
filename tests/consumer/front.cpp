// A file of the program's that includes the C++ front alone, beside names
// of its own that the C routines' short names would take.
#include <valueio/typed.h>

int vin = 3;
int prec(double x) {
  return x > 0 ? vin : 0;
}

// Whether the front's own names work beside them.
bool front() {
  return prec(1.0) == 3 && valueio::format(2.5) == "2.5";
}
