// A number's text made a double or a float, rounded once to the nearest,
// ties to even, as the C library's strtod and strtof round it: in integers
// only, so that neither the C library nor the FPU and its flags decide.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "digits.h"
#include "extended.h"
#include "readnumber.h"

namespace valueio::detail {

namespace {

// The bits of m 2^e, with slightly more when sticky, rounded once to a format
// of mant stored bits and the given bias.
std::uint64_t assemble(std::uint64_t m, long e, bool sticky, int mant,
                       int bias) {
  if (m == 0) return 0;
  int z = std::countl_zero(m);
  return ieeebits(m << z, e - z + 63, sticky, {mant, bias});
}

// A 128-bit n cut to its top 64 bits: gives them, moves the exponent of
// their last place by the bits dropped, and tells whether any were set.
std::uint64_t top64(u128 n, long& e, bool& sticky) {
  if (n.hi == 0) return n.lo;
  int z = std::countl_zero(n.hi);
  std::uint64_t m = z ? n.hi << z | n.lo >> (64 - z) : n.hi;
  sticky |= (n.lo << z) != 0;
  e += 64 - z;
  return m;
}

// 5^0 to 5^27, each below 2^63.
constexpr auto fives = [] {
  std::array<std::uint64_t, 28> t{};
  t[0] = 1;
  for (int i = 1; i < 28; ++i) t[i] = t[i - 1] * 5;
  return t;
}();

// w 10^q for |q| <= 27, exactly worked out and rounded once: w 5^q 2^q is
// a 128-bit product, and w 5^-q 2^q a quotient of at least 64 bits whose
// remainder tells the rest.
std::uint64_t quick(std::uint64_t w, int q, int mant, int bias) {
  long e = q;
  bool sticky = false;
  if (q >= 0) {
    std::uint64_t m = top64(mul(w, fives[q]), e, sticky);
    return assemble(m, e, sticky, mant, bias);
  }
  int s = std::countl_zero(w) + 63;  // w 2^s lies in [2^126, 2^127)
  u128 n = s >= 64 ? u128{w << (s - 64), 0} : u128{w >> (64 - s), w << s};
  std::uint64_t rem;
  u128 quo = divide(n, fives[-q], rem);
  e -= s;
  sticky = rem != 0;
  std::uint64_t m = top64(quo, e, sticky);
  return assemble(m, e, sticky, mant, bias);
}

// The long way, for many digits or a far exponent: the decimal itself,
// halved and doubled until it lies in [1/2, 1), then doubled once for each
// bit of the significand. It keeps 800 digits, which decide the rounding of
// any double, and remembers whether any it dropped were not zero.
struct decimal {
  static constexpr int size = 800;
  unsigned char d[size];  // 0 to 9
  int nd = 0;             // digits
  long dp = 0;            // the value is 0.d[0]d[1]... 10^dp
  bool trunc = false;

  void trim() {
    while (nd > 0 && d[nd - 1] == 0) --nd;
    if (nd == 0) dp = 0;
  }

  // Divides by 2^k, k <= 60.
  void half(unsigned k) {
    int r = 0, w = 0;
    std::uint64_t n = 0;
    for (; (n >> k) == 0; ++r) {
      if (r >= nd) {
        if (n == 0) {
          nd = 0;
          return;
        }
        while ((n >> k) == 0) {
          n *= 10;
          ++r;
        }
        break;
      }
      n = n * 10 + d[r];
    }
    dp -= r - 1;
    std::uint64_t mask = (std::uint64_t{1} << k) - 1;
    for (; r < nd; ++r) {
      std::uint64_t c = d[r];
      d[w++] = static_cast<unsigned char>(n >> k);
      n = (n & mask) * 10 + c;
    }
    while (n > 0) {
      std::uint64_t digit = n >> k;
      if (w < size)
        d[w++] = static_cast<unsigned char>(digit);
      else if (digit > 0)
        trunc = true;
      n = (n & mask) * 10;
    }
    nd = w;
    trim();
  }

  // Multiplies by 2^k, k <= 60: the digits from the last, into a scratch
  // row with room for the 19 that k can add.
  void twice(unsigned k) {
    unsigned char t[size + 20];
    int end = nd + 19, pos = end;
    std::uint64_t n = 0;
    for (int r = nd - 1; r >= 0; --r) {
      n += std::uint64_t{d[r]} << k;
      std::uint64_t q = n / 10;
      t[--pos] = static_cast<unsigned char>(n - 10 * q);
      n = q;
    }
    for (; n > 0; n /= 10) t[--pos] = static_cast<unsigned char>(n % 10);
    int count = end - pos;
    dp += count - nd;
    if (count > size) {
      for (int i = size; i < count; ++i) trunc |= t[pos + i] != 0;
      count = size;
    }
    std::memcpy(d, t + pos, static_cast<std::size_t>(count));
    nd = count;
    trim();
  }

  void shift(long k) {
    for (; k > 60; k -= 60) twice(60);
    for (; k < -60; k += 60) half(60);
    if (k > 0) twice(static_cast<unsigned>(k));
    if (k < 0) half(static_cast<unsigned>(-k));
  }

  // The whole number, rounded to nearest, ties to even; dp <= 20.
  std::uint64_t nearestint() const {
    std::uint64_t n = 0;
    long i = 0;
    for (; i < dp && i < nd; ++i) n = n * 10 + d[i];
    for (; i < dp; ++i) n *= 10;
    bool up = false;
    if (dp >= 0 && dp < nd) {
      if (d[dp] == 5 && dp + 1 == nd)
        up = trunc || (dp > 0 && d[dp - 1] % 2);
      else
        up = d[dp] >= 5;
    }
    return n + up;
  }
};

std::uint64_t slow(decimal& a, int mant, int bias) {
  std::uint64_t inf = std::uint64_t(2 * bias + 1) << mant;
  if (a.nd == 0 || a.dp < -330) return 0;
  if (a.dp > 310) return inf;
  static constexpr int steps[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
  long e = 0;
  while (a.dp > 0) {
    int n = a.dp >= 9 ? 27 : steps[a.dp];
    a.shift(-n);
    e += n;
  }
  while (a.dp < 0 || (a.dp == 0 && a.d[0] < 5)) {
    int n = -a.dp >= 9 ? 27 : steps[-a.dp];
    a.shift(n);
    e -= n;
  }
  // a in [1/2, 1): the value is 2a 2^(e - 1).
  --e;
  if (e < 1 - bias) {  // subnormal: shift to the least normal's exponent
    long n = 1 - bias - e;
    a.shift(-n);
    e += n;
  }
  if (e + bias >= 2 * bias + 1) return inf;
  a.shift(1 + mant);
  std::uint64_t m = a.nearestint();
  if (m == std::uint64_t{2} << mant) {
    m >>= 1;
    ++e;
    if (e + bias >= 2 * bias + 1) return inf;
  }
  if (!(m & (std::uint64_t{1} << mant))) return m;  // subnormal
  // The hidden bit adds one to the exponent.
  return (static_cast<std::uint64_t>(e + bias - 1) << mant) + m;
}

// The bits of a decimal numeral: its digits with at most one point, then a
// power of ten.
std::uint64_t decimalbits(const char* p, const char* end, long exp, int mant,
                          int bias) {
  std::uint64_t w = 0;
  int nd = 0;
  long q = 0;
  bool point = false, seen = false, more = false;
  for (const char* s = p; s < end; ++s) {
    if (*s == '.') {
      point = true;
      continue;
    }
    int digit = *s - '0';
    if (!seen && digit == 0) {
      q -= point;
      continue;
    }
    seen = true;
    if (nd < 19) {
      w = w * 10 + static_cast<unsigned>(digit);
      ++nd;
      q -= point;
    } else {
      more |= digit != 0;
      q += !point;
    }
  }
  if (w == 0) return 0;
  q += exp;
  if (q >= -27 && q <= 27) {
    std::uint64_t bits = quick(w, static_cast<int>(q), mant, bias);
    // Digits beyond the 19th put the value between w and w + 1 units.
    if (!more || bits == quick(w + 1, static_cast<int>(q), mant, bias))
      return bits;
  }
  decimal a;
  seen = false;
  point = false;
  long dp = 0;
  for (const char* s = p; s < end; ++s) {
    if (*s == '.') {
      point = true;
      continue;
    }
    unsigned char digit = static_cast<unsigned char>(*s - '0');
    if (!seen && digit == 0) {
      dp -= point;
      continue;
    }
    seen = true;
    if (a.nd < decimal::size)
      a.d[a.nd++] = digit;
    else
      a.trunc |= digit != 0;
    dp += !point;
  }
  a.dp = dp + exp;
  a.trim();
  return slow(a, mant, bias);
}

// The bits of a hexadecimal numeral (its digits with at most one point,
// after the 0x) times 2^exp.
std::uint64_t hexbits(const char* p, const char* end, long exp, int mant,
                      int bias) {
  std::uint64_t m = 0;
  int nd = 0;
  bool point = false, sticky = false;
  for (const char* s = p; s < end; ++s) {
    if (*s == '.') {
      point = true;
      continue;
    }
    char c = *s;
    unsigned digit =
        static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    if (nd == 0 && digit == 0) {
      exp -= 4 * point;
      continue;
    }
    if (nd < 16) {
      m = m << 4 | digit;
      ++nd;
      exp -= 4 * point;
    } else {
      sticky |= digit != 0;
      exp += 4 * !point;
    }
  }
  return assemble(m, exp, sticky, mant, bias);
}

}  // namespace

template <class T>
T tobinary(const numeral& n) {
  constexpr bool single = sizeof(T) == 4;
  constexpr int mant = single ? 23 : 52, bias = single ? 127 : 1023;
  std::uint64_t bits = n.hex ? hexbits(n.digits, n.end, n.exp, mant, bias)
                             : decimalbits(n.digits, n.end, n.exp, mant, bias);
  if (n.neg) bits |= std::uint64_t{1} << (single ? 31 : 63);
  if constexpr (single)
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  else
    return std::bit_cast<double>(bits);
}

template double tobinary<double>(const numeral&);
template float tobinary<float>(const numeral&);

}  // namespace valueio::detail
