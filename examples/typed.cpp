// Asks for a length and a count, and prints their product: the typed front,
// where the variable's type picks the conversion text.
#include <valueio/typed.h>

#include <cstdint>

int main() {
  double length;
  std::int32_t count;
  valueio::ask("Length", length, 2.5, "m");  // Length [2.5 m] ?
  valueio::ask("Count", count, 1000);        // Count [1,000] ?
  double total = length * count;             // for two empty replies:
  valueio::show("Total", total, "lf m\n");   // Total = 2,500 m
  valueio::show("Total", total, "le m\n");   // Total = 2.5 E3 m
}
