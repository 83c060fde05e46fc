// A conversion text read at run time, and cf, which tells the kind it
// selects or reports that it selects none.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "conversion.h"
#include "invariants.h"
#include "platform.h"
#include "valueio/core.h"
#include "valueio/valueio.h"

namespace valueio::detail {

#ifdef VALUEIO_LOOKUP
// Each step looks up both halves of 16 characters in both pairs of
// tables; the last 16 are taken again where n is no multiple of 16, which
// is harmless.
VALUEIO_SHUFFLES unsigned seenlookup(const char* s, std::size_t n) {
  VALUEIO_CHECK(n >= 16);
  chunk low1, high1, low2, high2, first{}, last{};
  std::memcpy(&low1, firsthalves.low.data(), 16);
  std::memcpy(&high1, firsthalves.high.data(), 16);
  std::memcpy(&low2, lasthalves.low.data(), 16);
  std::memcpy(&high2, lasthalves.high.data(), 16);
  for (std::size_t i = 0; i < n; i += 16) {
    chunk v, lo, hi, a, b;
    std::memcpy(&v, s + (i + 16 <= n ? i : n - 16), 16);
    lo = v & 15;
    hi = v >> 4;
    lookup(a, low1, lo);
    lookup(b, high1, hi);
    first |= a & b;
    lookup(a, low2, lo);
    lookup(b, high2, hi);
    last |= a & b;
  }
  std::uint64_t w[4];
  std::memcpy(w, &first, 16);
  std::memcpy(w + 2, &last, 16);
  auto bits = [](std::uint64_t x) {
    x |= x >> 32;
    x |= x >> 16;
    return static_cast<unsigned>((x | x >> 8) & 255);
  };
  return bits(w[0] | w[1]) | bits(w[2] | w[3]) << 8;
}
#endif

form readtext(std::FILE* out, const char* conv) {
  form f = readtext(conv);
  if (f.kind < 0) std::fputs("cf ERROR\n", out);
  return f;
}

form readform(const char* conv) {
  return readtext(conv);
}

}  // namespace valueio::detail

std::int8_t valueio_fcf(std::FILE* out, const char* conv) {
  return valueio::detail::readtext(out, conv).kind;
}

std::int8_t valueio_cf(const char* conv) {
  return valueio_fcf(stdout, conv);
}
