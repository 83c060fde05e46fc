// A value's bytes (8), a conversion text and a label from the input. What
// vpr prints must stay within what its buffers allow, and the automatic real
// formats must read back to the value within the printer's tolerance.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.h"
#include "valueio/valueio.h"

namespace {

constexpr std::size_t room = 8192;

std::string printed(const char* label, const void* value, const char* conv) {
  static char buf[room];
  std::FILE* out = fmemopen(buf, sizeof buf, "w");
  fvpr(out, label, value, conv);
  long n = std::ftell(out);
  std::fclose(out);
  return std::string(buf, static_cast<std::size_t>(n));
}

// The number a printed text stands for, commas and " E" exponent taken out.
long double reread(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  std::size_t e = digits.find(" E");
  long double m = std::strtold(digits.c_str(), nullptr);
  if (e == std::string::npos) return m;
  return m * std::pow(10.0L, std::atoi(digits.c_str() + e + 2));
}

template <class T>
void readsback(T v, const char* conv, double rel) {
  std::string text = printed("", &v, conv);
  long double back = reread(text);
  if (std::isnan(v)) {
    CHECK(std::isnan(back));
  } else if (std::isinf(v)) {
    CHECK(back == v);
  } else {
    long double tol = 1e-9L + rel * std::fabs(static_cast<long double>(v));
    CHECK(std::fabs(back - v) <= tol);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 9) return 0;
  alignas(8) unsigned char value[64] = {};
  std::memcpy(value, data, 8);
  std::size_t n = std::min<std::size_t>(data[8], size - 9);
  std::string conv(reinterpret_cast<const char*>(data + 9), n);
  std::string label(reinterpret_cast<const char*>(data + 9 + n), size - 9 - n);
  conv = conv.c_str();  // up to a NUL, as the routines see them
  label = label.c_str();

  // A text value is the value bytes themselves, NUL-terminated.
  std::string out = printed(label.c_str(), value, conv.c_str());
  // Label and " = ", the literal text of the format, the number with its
  // exponent, a line end; or the two error lines.
  std::size_t bound = label.size() + 3 + conv.size() + 511 + 15 + 1;
  CHECK(out.size() <= std::max<std::size_t>(bound, 20));

  double d;
  float f;
  std::memcpy(&d, data, 8);
  std::memcpy(&f, data, 4);
  for (const char* c : {"lf", "le", "lg", "lE", "LG"}) readsback(d, c, 1e-9);
  for (const char* c : {"f", "e", "g", "G"}) readsback(f, c, 1e-6);
  return 0;
}
