/* A C program with a prec of its own, which calls the routines by their
   full names: the short ones are left out. */
#define VALUEIO_NO_SHORT_NAMES
#include <stdint.h>
#include <stdio.h>

#include <valueio/valueio.h>

int prec = 6;

int main(void) {
  double length;
  int32_t count;
  double total;
  valueio_vin("Length", &length, "lf", 2.5, "m");
  valueio_fvin(stdin, stdout, "Count", &count, "ld", 1000, "");
  total = length * count;
  valueio_vpr("Total", &total, "lf m\n");
  valueio_fvpr(stdout, "Total", &total, "le m\n");
  printf("%d %d %d\n", valueio_cf("lf"), valueio_fcf(stdout, "ld"),
         valueio_prec(&length, "lf"));
  return prec == 6 ? 0 : 1;
}
