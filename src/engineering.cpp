// The engineering rewrite: a real whose text shows an exponent is written
// anew as a mantissa and a power of ten that is a multiple of 3.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "automatic.h"
#include "decade.h"
#include "digits.h"
#include "engineering.h"
#include "extended.h"
#include "platform.h"
#include "value.h"

namespace valueio::detail {

namespace {

template <class T>
T store(ext m);
template <>
double store(ext m) {
  return valueio::todouble(m);
}
template <>
float store(ext m) {
  return valueio::tofloat(m);
}

// a * 10^-n, formed at extended precision and stored as T. Below 1e-308 the
// power alone would overflow, so it comes in two steps there.
template <class T>
T scaled(double a, int n) {
  if (n >= -308) return store<T>(extend(a) * extend(ten(-n)));
  return store<T>(extend(a) * extend(ten(308)) * extend(ten(-n - 308)));
}

// The mantissa and its power of ten, a multiple of 3, in T's own precision:
// the mantissa lies in [1, 1000) but for rounding at the edges.
template <class T>
void mantissa(T v, T& m, int& e) {
  T a = v >= 0 ? v : -v;
  std::int16_t n = static_cast<std::int16_t>(logarithm(a));
  m = scaled<T>(a, n);
  // m * 10 is exact in the extended format (T's significand and the 4 bits
  // of 10 fit in 64), so each step of it rounds once, as T's own product
  // does, once stored as T. The steps go on while n is no multiple of 3 or m is
  // below 1: the first k of them are sure, and picked without a branch on the
  // value; only where the decade came out high does m stay below 1 after them.
  int k = static_cast<int>(static_cast<unsigned>(n + 330) % 3);  // n >= -324
  T once = rounded<T>(m * 10), twice = rounded<T>(once * 10);
  m = k == 0 ? m : k == 1 ? once : twice;
  n = static_cast<std::int16_t>(n - k);
  while (m < 1)
    for (int i = 0; i < 3; ++i) {
      m = rounded<T>(m * 10);
      --n;
    }
  e = n;
  m = std::copysign(m, v);  // v is not zero: rewrite() keeps zero out
}

template <class T>
char* rewrite(char* num, T v) {
  // Infinities and not-a-number keep their text; zero has no logarithm.
  if (!std::isfinite(v)) return nullptr;
  T m = 0;
  int e = 0;
  if (v != 0) mantissa(v, m, e);
  char* p = autotext(num, m, std::is_same_v<T, float>, 'f');
  // " E", then the exponent, of 1 to 3 digits, written in place: digits
  // written elsewhere and copied as a word would be read back before their
  // bytes are stored.
  std::memcpy(p, " E-", 3);
  p += 2 + (e < 0);
  auto x = static_cast<unsigned>(e < 0 ? -e : e);
  if (x >= 100) {
    *p++ = static_cast<char>('0' + x / 100);
    x %= 100;
  } else if (x < 10) {
    *p = static_cast<char>('0' + x);
    return p + 1;
  }
  std::memcpy(p, pairs + x * 2, 2);
  return p + 2;
}

}  // namespace

char* eng(char* num, double v, bool isfloat) {
  if (isfloat)  // exact: it was a float
    return rewrite(num, static_cast<float>(v));
  return rewrite(num, v);
}

}  // namespace valueio::detail
