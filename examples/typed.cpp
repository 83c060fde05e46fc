// Asks for a length and a count, and prints their product: the typed front,
// where the variable's type picks the conversion text.
#include <valueio/typed.h>

#include <cstdint>

int main() {
  double length;
  std::int32_t count;
  valueio::ask("Length", length, 2.5, "m");  // Length [2.5 m] ?
  if (!valueio::ask("Count", count, 1000))   // Count [1,000] ?
    return 1;                                // no number given
  double total = length * count;
  valueio::show("Total", total, "lf m\n");  // Total = 1,250 m
  valueio::show("Total", total, "le m\n");  // Total = 1.25 E3 m
}
