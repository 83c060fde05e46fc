// A reply from the input, read as a double, a float and a signed and an
// unsigned 64-bit integer: the library must convert exactly when the GNU C
// library's sscanf does (where the C library is that one), store the same bits
// and take as many characters.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "check.h"
#include "nearest.h"
#include "readnumber.h"
#include "valueio/valueio.h"

namespace {

template <class T, class B>
void same(const std::string& s, const char* format) {
  T ours{}, theirs{};
  std::size_t used = 0;
  int n = 0;
  bool got;
  if constexpr (std::is_floating_point_v<T>) {
    got = valueio::detail::readreal(s.c_str(), ours, used);
  } else {
    std::uint64_t u = 0;
    got = valueio::detail::readinteger(s.c_str(), std::is_signed_v<T>, u, used);
    ours = static_cast<T>(u);
  }
  bool want = std::sscanf(s.c_str(), format, &theirs, &n) == 1;
  CHECK(got == want);
  if (!got) return;
  if constexpr (std::is_same_v<T, float>)
    theirs = nearestfloat(s.c_str(), theirs);
  CHECK(std::bit_cast<B>(ours) == std::bit_cast<B>(theirs));
  CHECK(used == static_cast<std::size_t>(n));
}

// svin reads a line that a reply keeps whole as the reader reads it.
template <class T, class B>
void given(const std::string& s) {
  if (s.find('\n') != std::string::npos || s.size() >= 1000) return;
  T ours{}, v{};
  std::size_t used = 0, taken = 0;
  bool got = valueio::detail::readreal(s.c_str(), ours, used);
  int r = svin(s.c_str(), &v, sizeof(T) == 4 ? "f" : "lf", 0, &taken);
  CHECK(r == (got ? 1 : 0));
  if (got)
    CHECK(std::bit_cast<B>(v) == std::bit_cast<B>(ours) && taken == used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  s = s.c_str();  // up to a NUL, as a reply line is read
  // The reference is the GNU C library's sscanf, whose quirks a reply
  // keeps; another C library's (musl's, on wasm32) has quirks of its own.
#ifdef __GLIBC__
  same<double, std::uint64_t>(s, "%lf%n");
  same<float, std::uint32_t>(s, "%f%n");
  same<std::int64_t, std::int64_t>(s, "%" SCNd64 "%n");
  same<std::uint64_t, std::uint64_t>(s, "%" SCNu64 "%n");
#endif
  given<double, std::uint64_t>(s);
  given<float, std::uint32_t>(s);
  return 0;
}
