/* A C program that uses each of the seven routines. */
#include <stdint.h>
#include <stdio.h>

#include <valueio/valueio.h>

int main(void) {
  double length;
  int32_t count;
  double total;
  vin("Length", &length, "lf", 2.5, "m");
  fvin(stdin, stdout, "Count", &count, "ld", 1000, "");
  total = length * count;
  vpr("Total", &total, "lf m\n");
  fvpr(stdout, "Total", &total, "le m\n");
  printf("%d %d %d\n", cf("lf"), fcf(stdout, "ld"), prec(&length, "lf"));
  return 0;
}
