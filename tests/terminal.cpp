// A program that prints at a terminal as a user's would: values on
// standard output, which the C library buffers by lines there, then a line
// on standard error; or a value without a line end followed by 200 lines.
#include <cstdio>
#include <cstring>

#include "valueio/valueio.h"

int main(int argc, char** argv) {
  double d = 1.5;
  if (argc > 1 && std::strcmp(argv[1], "lines") == 0) {
    vpr("First", &d, "lf");
    for (int i = 0; i < 200; ++i) vpr("Next", &d, "lf\n");
    return 0;
  }
  vpr("A", &d, "lf");
  vpr("B", &d, "lf\n");
  std::fputs("marker\n", stderr);
  return 0;
}
