// The exact decimal digits of a double, for the texts that the quick
// paths cannot tell.
#ifndef VALUEIO_EXACTDIGITS_H
#define VALUEIO_EXACTDIGITS_H

namespace valueio::detail {

// The decimal digits of a finite a >= 0, exactly: a = 0.d[0]d[1]... times
// 10^point, and sticky when nonzero digits follow the count written. With
// fixed they run to the (n + 1)th decimal, otherwise to the (n + 1)th
// significant digit, and a few more; d has room for 1,100 characters.
struct expansion {
  int count, point;
  bool sticky;
};
expansion expand(double a, char* d, bool fixed, int n);

// Rounds the digits to their first keep as printf does, to nearest, ties
// to even; a carry out of the first makes them one longer, and moves the
// point. Gives their count.
int roundoff(char* d, expansion& x, int keep);

}  // namespace valueio::detail

#endif
