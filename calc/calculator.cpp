#include "calculator.h"

#include <cerrno>
#include <cstring>

#include "soddy.h"
#include "valueio/valueio.h"

namespace {

// The first error of each stream, kept as it happens: a later call can
// change errno, and a later write can succeed.
struct errors {
  int read = 0, write = 0;

  // After a step that wrote out, and read in when reading, with errno as
  // the step's first failure left it. No standard input at all (it was
  // closed) is the same as an empty one.
  void note(std::FILE* in, std::FILE* out, bool reading) {
    int e = errno;
    bool unwritten = std::ferror(out);
    if (!write && unwritten) write = e ? e : EIO;
    if (reading && !read && std::ferror(in)) {
      if (unwritten) e = again(in);
      if (e != EBADF) read = e ? e : EIO;
    }
  }

  // Why in cannot be read, once a write may have taken errno: one more read,
  // whose character, if it now comes, goes back.
  static int again(std::FILE* in) {
    errno = 0;
    int c = std::getc(in);
    if (c != EOF) std::ungetc(c, in);
    return errno;
  }
};

void ask(std::FILE* in, std::FILE* out, errors& err, const char* label,
         double* d, double def) {
  errno = 0;
  fvin(in, out, label, d, "lf", def, "");
  err.note(in, out, true);
}

void show(std::FILE* in, std::FILE* out, errors& err, const char* format,
          double d) {
  errno = 0;
  std::fprintf(out, format, d);
  err.note(in, out, false);
}

}  // namespace

int calculate(std::FILE* in, std::FILE* out, std::FILE* err) {
  double a, b, c;
  errors e;
  ask(in, out, e, "Diameter of first circle", &a, 0.245);
  ask(in, out, e, "Diameter of second circle", &b, 0.249);
  ask(in, out, e, "Diameter of third circle", &c, 0.253);
  show(in, out, e, "Diameter of outer Soddy circle = %.7lf\n",
       soddy(a, b, c, 1));
  show(in, out, e, "Diameter of inner Soddy circle = %.7lf\n",
       soddy(a, b, c, -1));
  errno = 0;
  if (std::fflush(out) != 0) e.note(in, out, false);
  // End of input keeps the defaults and is a normal end; input that could
  // not be read, like output that could not be written, is a failure.
  if (e.read)
    std::fprintf(err, "soddy: read error: %s\n", std::strerror(e.read));
  if (e.write)
    std::fprintf(err, "soddy: write error: %s\n", std::strerror(e.write));
  return e.read || e.write ? 1 : 0;
}
