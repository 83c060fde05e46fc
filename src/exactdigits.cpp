// The decimal digits of a double, exactly and to any count, rounded as
// printf rounds them: to nearest, ties to even, on the exact binary value.
// The quick paths of realtext hand over here for what they cannot tell.
#include <bit>
#include <cstdint>
#include <cstring>

#include "digits.h"
#include "exactdigits.h"
#include "extended.h"

namespace valueio::detail {

namespace {

constexpr std::uint32_t billion = 1000000000;

// A number in 32-bit limbs, least significant first: room for the
// 1,074 bits of a double's smallest fraction and the 30 that a step of
// 10^9 adds, or the 1,024 bits of its largest integer.
struct big {
  std::uint32_t w[36];
  int n;  // limbs in use
};

// The 9 digits of c, from to.
void nine(char* to, std::uint32_t c) {
  for (int i = 8; i >= 0; --i) {
    to[i] = static_cast<char>('0' + c % 10);
    c /= 10;
  }
}

// The integer m 2^e (e >= 0) in decimal, written backwards from end; gives
// where the digits start. It has at most 309 digits.
char* intdigits(char* end, std::uint64_t m, int e) {
  big b{};
  int q = e / 32, r = e % 32;
  std::uint64_t low = m << r, high = r ? m >> (64 - r) : 0;
  b.w[q] = static_cast<std::uint32_t>(low);
  b.w[q + 1] = static_cast<std::uint32_t>(low >> 32);
  b.w[q + 2] = static_cast<std::uint32_t>(high);
  b.n = q + 3;
  while (b.n > 0 && b.w[b.n - 1] == 0) --b.n;
  char* p = end;
  while (b.n > 0) {
    std::uint64_t rem = 0;
    for (int i = b.n - 1; i >= 0; --i) {
      std::uint64_t cur = rem << 32 | b.w[i];
      b.w[i] = static_cast<std::uint32_t>(cur / billion);
      rem = cur % billion;
    }
    while (b.n > 0 && b.w[b.n - 1] == 0) --b.n;
    p -= 9;
    nine(p, static_cast<std::uint32_t>(rem));
  }
  while (p < end && *p == '0') ++p;
  return p;
}

// The fraction f 2^-k (f < 2^k, k <= 1074), 9 decimals at a time.
struct fraction {
  big b{};
  int k = 0;

  fraction(std::uint64_t f, int bits) : k(bits) {
    b.w[0] = static_cast<std::uint32_t>(f);
    b.w[1] = static_cast<std::uint32_t>(f >> 32);
    b.n = k / 32 + 2;
  }
  bool zero() const {
    for (int i = 0; i < b.n; ++i)
      if (b.w[i]) return false;
    return true;
  }
  // The next 9 decimals: the part of f 10^9 at and above 2^k.
  std::uint32_t next() {
    std::uint64_t carry = 0;
    for (int i = 0; i < b.n; ++i) {
      std::uint64_t cur = std::uint64_t{b.w[i]} * billion + carry;
      b.w[i] = static_cast<std::uint32_t>(cur);
      carry = cur >> 32;
    }
    int at = k / 32, shift = k % 32;
    std::uint64_t top = std::uint64_t{b.w[at + 1]} << 32 | b.w[at];
    std::uint32_t c = static_cast<std::uint32_t>(top >> shift);
    b.w[at] &= shift ? (std::uint32_t{1} << shift) - 1 : 0;
    b.w[at + 1] = 0;
    return c;
  }
};

}  // namespace

expansion expand(double a, char* d, bool fixed, int n) {
  fields w = fieldsof(a);
  int e = w.exp;
  std::uint64_t m = w.frac;
  if (e) m |= fields::hidden;
  e = (e ? e : 1) - fields::shift;  // a = m 2^e
  expansion x{0, 0, false};
  // The integer part's digits first.
  char ints[320];
  char* end = ints + sizeof ints;
  char* p = end;
  std::uint64_t f = 0;
  int k = 0;
  if (e >= 0) {
    p = m ? intdigits(end, m, e) : end;
  } else {
    k = -e;
    std::uint64_t intpart = k < 64 ? m >> k : 0;
    f = k < 64 ? m & ((std::uint64_t{1} << k) - 1) : m;
    if (intpart) p = backwards(end, intpart);
  }
  x.count = static_cast<int>(end - p);
  std::memcpy(d, p, static_cast<std::size_t>(x.count));
  x.point = x.count;
  // Then the decimals, up to the one after the last digit wanted: n + 1
  // of them for fixed, n + 1 significant digits in all otherwise.
  int want = fixed ? x.count + n + 1 : n + 1;
  if (k == 0 || x.count >= want) {
    x.sticky = f != 0;
    return x;
  }
  fraction r(f, k);
  while (x.count < want) {
    if (r.zero()) return x;  // the rest is zeros
    std::uint32_t c = r.next();
    if (!fixed && x.count == 0) {  // leading zeros only move the point
      if (c == 0) {
        x.point -= 9;
        continue;
      }
      char chunk[9];
      nine(chunk, c);
      int z = 0;
      while (chunk[z] == '0') ++z;
      x.point -= z;
      std::memcpy(d, chunk + z, static_cast<std::size_t>(9 - z));
      x.count = 9 - z;
      continue;
    }
    nine(d + x.count, c);
    x.count += 9;
  }
  x.sticky = !r.zero();
  return x;
}

int roundoff(char* d, expansion& x, int keep) {
  bool up = false;
  if (keep < x.count) {
    bool rest = x.sticky;
    for (int i = keep + 1; i < x.count && !rest; ++i) rest = d[i] != '0';
    char next = d[keep];
    bool odd = keep > 0 && (d[keep - 1] - '0') % 2;
    up = next > '5' || (next == '5' && (rest || odd));
  }
  for (int i = x.count; i < keep; ++i) d[i] = '0';
  x.count = keep;
  x.sticky = false;
  if (!up) return keep;
  int i = keep - 1;
  for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
  if (i >= 0) {
    ++d[i];
    return keep;
  }
  // 99...9 became 100...0: one more place before the point.
  std::memmove(d + 1, d, static_cast<std::size_t>(keep));
  d[0] = '1';
  ++x.point;
  return keep + 1;
}

}  // namespace valueio::detail
