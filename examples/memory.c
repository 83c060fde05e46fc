/* Reads a diameter from the command line as a reply would be read (2 mm
   when none is given), builds a line in memory and prints it: the buffer
   forms, which neither prompt nor need a stream. */
#include <stdio.h>
#include <valueio/valueio.h>

int main(int argc, char** argv) {
  double diameter;
  double area;
  char line[128];
  int n;
  svin(argc > 1 ? argv[1] : "", &diameter, "lf", 2.0, NULL); /* "3 mm": 3 */
  area = 3.14159265358979 * diameter * diameter / 4;
  /* The count of the whole text: more than fits means it was cut. */
  n = snvpr(line, sizeof line, "Area", &area, "%.2lf mm2");
  if (n < 0 || (size_t)n >= sizeof line) return 1;
  printf("[%s]\n", line); /* [Area = 7.07 mm2] */
  snfixed(line, sizeof line, area * 1000, 1);
  printf("%s\n", line); /* 7068.6, without digit groups */
  return 0;
}
