/* Names of the program's own, in another file than the one that calls the
   routines by their short names. */
int prec = 6;
int cf(void) {
  return 1;
}
