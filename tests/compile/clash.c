/* A C program with a name of its own that a short name of the routines
   takes: the compiler's note quotes the header's line, which says what
   to do. */
#include <valueio/valueio.h>

int prec = 6;

int main(void) {
  return prec == 6 ? 0 : 1;
}
