// No value routine allocates: every buffer is a fixed local one. malloc is
// replaced here by a counting front to the C library's own allocator.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

extern "C" {
// The C library's own entry points, declared by hand. The replacements below must forward to
// these, since a call to malloc from inside malloc would come back to itself without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

// A plain counter without a lock, so a difference between two readings is exact only while one
// thread allocates.
static long allocations = 0;

void* malloc(std::size_t n) {
  ++allocations;
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  ++allocations;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  ++allocations;
  return __libc_realloc(p, n);
}
// Replaced along with the other three so that a block goes back to the allocator that gave it;
// frees are not counted.
void free(void* p) {
  __libc_free(p);
}
}

namespace {

TEST(Allocation, ValueRoutinesAllocateNothing) {
  std::string replies;
  for (int i = 0; i < 40; ++i)
    replies += i % 2 ? "  12345.678e-3 mm\n" : std::string(1000, '7') + "\n";
  std::FILE* in = fmemopen(replies.data(), replies.size(), "r");
  std::FILE* out = discard();
  double d = 0;
  fvin(in, out, "warm up", &d, "lf", 1, "");  // the streams' own buffers

  // Built before the count is read, since strings this long take heap memory themselves.
  const std::string label(1500, 'n'), sevens(3000, '7');
  long before = allocations;
  const double doubles[] = {0.245, -1234.5, DBL_MAX, 5e-324, 1e300, 6.02e23};
  for (double v : doubles)
    for (const char* conv :
         {"lf", "le", "lg", "lE", "%8.3lf", "%.511lf", "%511le", "%-511lg"})
      fvpr(out, "Label", &v, conv);
  float f = 0.1f;
  std::int32_t l = -1234567;
  fvpr(out, "f", &f, "e");
  fvpr(out, "l", &l, "%08ld");
  fvpr(out, "s", "text", "s");
  fvpr(out, "x", &l, "x");
  char text[40] = "abc";
  std::int16_t s16;
  std::uint8_t u8;
  fvin(in, out, "d", &d, "lf", 0.245, "mm");
  fvin(in, out, "d", &d, "le", 0.245, "");
  fvin(in, out, "t", text, "s", 0, "");
  fvin(in, out, "s", &s16, "d", 2.9, "");
  fvin(in, out, "u", &u8, "hu", 300, "");
  fvin(in, out, "f", &f, "f", 0.1, "");
  // A text that selects no kind, so that the error path is counted too.
  fvin(in, out, "q", &d, "q", 1, "");
  // A passing expectation adds nothing to the count, but a failing one may allocate for its
  // message and so fail the check below too.
  EXPECT_EQ(prec(&doubles[0], "lf"), 3);
  char buf[2048];
  for (double v : doubles)
    for (const char* conv : {"lf", "%.511lf", "%-511lg", "q"}) {
      snvpr(buf, sizeof buf, label.c_str(), &v, conv);
      snvpr(buf, 10, "L", &v, conv);
      snfixed(buf, sizeof buf, v, 511);
    }
  std::size_t used;
  svin("  12345.678e-3 mm", &d, "lf", 1, &used);
  svin(sevens.c_str(), &d, "le", 1, &used);
  svin("abc", text, "s", 0, nullptr);
  svin("70000", &s16, "d", 2.9, nullptr);
  EXPECT_EQ(allocations - before, 0);
  std::fclose(in);

  // Opening a temporary file allocates its stream. If the count stood still here, the replacements
  // would not be in use and the zero above would prove nothing.
  before = allocations;  // the count itself works
  std::fclose(std::tmpfile());
  EXPECT_GT(allocations, before);
}

}  // namespace
