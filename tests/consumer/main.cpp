// Asks for a length and a count, and prints their product.
#include <valueio/typed.h>
#include <valueio/valueio.h>

#include <cstdint>

bool front();

int main() {
  double length;
  std::int32_t count;
  vin("Length", &length, "lf", 2.5, "m");
  valueio::ask("Count", count, 1000);
  double total = length * count;
  vpr("Total", &total, "lf m\n");
  vpr("Total", &total, "le m\n");
  return front() ? 0 : 1;
}
