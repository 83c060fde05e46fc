/* The floor for the calculator's start-up cost: the same three reads and two
   prints, and nothing else. */
#include <stdio.h>

int main(void) {
  char line[64];
  for (int i = 0; i < 3; ++i) {
    printf("Diameter [0.245] ? ");
    fflush(stdout);
    if (!fgets(line, sizeof line, stdin)) break;
  }
  printf("Diameter of outer Soddy circle = %.7lf\n", 6.0);
  printf("Diameter of inner Soddy circle = %.7lf\n", 0.2608696);
  return 0;
}
