#include "calculator.h"

#include <cerrno>
#include <cstring>

#include "soddy.h"
#include "valueio/valueio.h"

int calculate(std::FILE* in, std::FILE* out, std::FILE* err) {
  double a, b, c;
  fvin(in, out, "Diameter of first circle", &a, "lf", 0.245, "");
  fvin(in, out, "Diameter of second circle", &b, "lf", 0.249, "");
  fvin(in, out, "Diameter of third circle", &c, "lf", 0.253, "");
  std::fprintf(out, "Diameter of outer Soddy circle = %.7lf\n",
               soddy(a, b, c, 1));
  std::fprintf(out, "Diameter of inner Soddy circle = %.7lf\n",
               soddy(a, b, c, -1));
  // Lost output is a failure, not a normal end.
  errno = 0;
  if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
  std::fprintf(err, "soddy: write error: %s\n",
               std::strerror(errno ? errno : EIO));
  return 1;
}
