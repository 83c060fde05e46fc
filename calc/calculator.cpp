#include "calculator.h"

#include <cerrno>
#include <cstring>

#include "soddy.h"
#include "valueio/valueio.h"

namespace {

// Asks for one diameter; the first read error's cause is kept in readerr
// before a later call can change errno. No standard input at all (it was
// closed) is the same as an empty one.
void ask(std::FILE* in, std::FILE* out, const char* label, double* d,
         double def, int& readerr) {
  errno = 0;
  fvin(in, out, label, d, "lf", def, "");
  if (!readerr && std::ferror(in) && errno != EBADF)
    readerr = errno ? errno : EIO;
}

}  // namespace

int calculate(std::FILE* in, std::FILE* out, std::FILE* err) {
  double a, b, c;
  int readerr = 0;
  ask(in, out, "Diameter of first circle", &a, 0.245, readerr);
  ask(in, out, "Diameter of second circle", &b, 0.249, readerr);
  ask(in, out, "Diameter of third circle", &c, 0.253, readerr);
  std::fprintf(out, "Diameter of outer Soddy circle = %.7lf\n",
               soddy(a, b, c, 1));
  std::fprintf(out, "Diameter of inner Soddy circle = %.7lf\n",
               soddy(a, b, c, -1));
  // End of input keeps the defaults and is a normal end; input that could
  // not be read, like output that could not be written, is a failure.
  int status = 0;
  if (readerr) {
    std::fprintf(err, "soddy: read error: %s\n", std::strerror(readerr));
    status = 1;
  }
  errno = 0;
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "soddy: write error: %s\n",
                 std::strerror(errno ? errno : EIO));
    status = 1;
  }
  return status;
}
