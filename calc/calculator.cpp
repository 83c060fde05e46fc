#include "calculator.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "soddy.h"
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

void show(std::FILE* in, std::FILE* out, failures& failed, const char* label,
          double d) {
  char line[resultsize];
  std::size_t n = resultline(line, label, d);
  errno = 0;
  std::fwrite(line, 1, n, out);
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

const prompt diameters[3] = {{"Diameter of first circle", 0.245},
                             {"Diameter of second circle", 0.249},
                             {"Diameter of third circle", 0.253}};
const result soddies[2] = {{"Diameter of outer Soddy circle", 1},
                           {"Diameter of inner Soddy circle", -1}};

std::size_t resultline(char (&line)[resultsize], const char* label, double d) {
  std::size_t n = std::strlen(label);
  std::memcpy(line, label, n);
  std::memcpy(line + n, " = ", 3);
  n += 3;
  n += static_cast<std::size_t>(snfixed(line + n, resultsize - 1 - n, d, 7));
  line[n++] = '\n';
  return n;
}

int calculate(std::FILE* in, std::FILE* out, std::FILE* err) {
  double d[3];
  failures failed;
  for (int i = 0; i < 3; ++i)
    ask(in, out, failed, diameters[i].label, &d[i], diameters[i].def);
  for (const result& r : soddies)
    circle(in, out, err, failed, r.label, d[0], d[1], d[2], r.sign);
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
