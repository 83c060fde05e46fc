#include "calculator.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "soddy.h"
#include "valueio/core.h"
#include "valueio/valueio.h"

namespace {

// The first error of each stream, kept as it happens: a later call can
// change errno, and a later write can succeed.
struct failures {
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

void ask(std::FILE* in, std::FILE* out, failures& failed, const char* label,
         double* d, double def) {
  errno = 0;
  fvin(in, out, label, d, "lf", def, "");
  failed.note(in, out, true);
}

// A result line: the label, " = " and d with 7 decimals, as "%.7lf" prints
// it in the C locale, whatever C library the program runs on.
void show(std::FILE* in, std::FILE* out, failures& failed, const char* label,
          double d) {
  // A double's fixed text with 7 decimals has at most 318 characters.
  char line[512];
  std::size_t n = std::strlen(label);
  std::memcpy(line, label, n);
  std::memcpy(line + n, " = ", 3);
  n += 3;
  n += static_cast<std::size_t>(snfixed(line + n, sizeof line - n, d, 7));
  char* end = line + n;
  *end++ = '\n';
  errno = 0;
  std::fwrite(line, 1, static_cast<std::size_t>(end - line), out);
  failed.note(in, out, false);
}

// A circle's line, after the report, on err, that no real circle touches
// all three. The report goes out after the lines already written, also
// when both streams share a pipe, and at once: a C runtime may buffer an
// error stream that goes to a file (Windows' does, under wine).
void circle(std::FILE* in, std::FILE* out, std::FILE* err, failures& failed,
            const char* label, double a, double b, double c,
            std::int16_t sign) {
  bool domain = false;
  double d = soddy(a, b, c, sign, &domain);
  if (domain) {
    errno = 0;
    if (std::fflush(out) != 0) failed.note(in, out, false);
    std::fputs("sqrt: DOMAIN error\n", err);
    std::fflush(err);
  }
  show(in, out, failed, label, d);
}

}  // namespace

int calculate(std::FILE* in, std::FILE* out, std::FILE* err) {
  double a, b, c;
  failures failed;
  ask(in, out, failed, "Diameter of first circle", &a, 0.245);
  ask(in, out, failed, "Diameter of second circle", &b, 0.249);
  ask(in, out, failed, "Diameter of third circle", &c, 0.253);
  circle(in, out, err, failed, "Diameter of outer Soddy circle", a, b, c, 1);
  circle(in, out, err, failed, "Diameter of inner Soddy circle", a, b, c, -1);
  errno = 0;
  if (std::fflush(out) != 0) failed.note(in, out, false);
  // End of input keeps the defaults and is a normal end; input that could
  // not be read, like output that could not be written, is a failure.
  if (failed.read)
    std::fprintf(err, "soddy: read error: %s\n", std::strerror(failed.read));
  if (failed.write)
    std::fprintf(err, "soddy: write error: %s\n", std::strerror(failed.write));
  return failed.read || failed.write ? 1 : 0;
}
