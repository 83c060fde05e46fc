// The integer model of the extended format: on x86 against the machine's
// own long double, operation by operation; everywhere against a digest of
// its results pinned from x86, and against exactly rounded powers of ten.
//
// VALUEIO_EXT_COUNT sets how many operand pairs the comparison with the
// machine takes (default 20,000).
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decade.h"
#include "extended.h"
#include "value.h"

namespace {

using valueio::ext;
using valueio::extend;

constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Operands of every magnitude: any double (subnormals, infinities and
// not-a-number among them), full 64-bit significands, values next to the
// ends of the double and float ranges, exact ties for the rounding to a
// double or a float, and small whole numbers.
struct operands {
  std::mt19937_64 rng;
  explicit operands(std::uint64_t seed) : rng(seed) {}

  // Each draw is a statement of its own: the order in which the operands of
  // one expression are evaluated differs from one compiler to the next.
  std::uint64_t draw() { return rng(); }
  std::int32_t pick(std::int32_t lo, std::int32_t hi) {
    return lo + static_cast<std::int32_t>(
                    draw() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  ext raw(std::int32_t exp, std::uint64_t sig) {
    bool neg = draw() & 1;
    return {ext::num, neg, exp, sig | top};
  }
  // An exponent next to where a double or a float ends or turns subnormal.
  std::int32_t edge() {
    static const std::int32_t ends[][2] = {
        {-1090, -1015}, {1018, 1026}, {-160, -120}, {122, 130}};
    const auto& r = ends[draw() % 4];
    return pick(r[0], r[1]);
  }

  ext next() {
    switch (draw() % 8) {
      case 0: return extend(std::bit_cast<double>(draw()));
      case 1: {
        std::uint64_t fraction = draw() >> 12, sign = draw() & top;
        return extend(std::bit_cast<double>(fraction | sign));
      }
      case 2: {
        double x = std::bit_cast<double>(draw() >> 2);
        double y = std::bit_cast<double>(draw() >> 2 | 0x2000000000000000u);
        return extend(x) * extend(y);
      }
      case 3: {
        std::int32_t e = pick(-1100, 1100);
        return raw(e, draw());
      }
      case 4: {
        std::int32_t e = edge();
        return raw(e, draw());
      }
      case 5: {
        // Exactly halfway for a double, for a float, or both.
        std::uint64_t s = draw() & ~std::uint64_t{0x7ff};
        if (draw() % 3 == 0)
          s = (s & ~((std::uint64_t{1} << 40) - 1)) | std::uint64_t{1} << 39;
        else
          s |= 0x400;
        std::int32_t e = draw() & 1 ? edge() : pick(-60, 60);
        return raw(e, s);
      }
      case 6: return extend(static_cast<std::int64_t>(draw() % 4001) - 2000);
      default: {
        std::int32_t e = pick(-70, 70);
        return raw(e, draw());
      }
    }
  }

  // A second operand that meets a in interesting ways: a itself (exact
  // cancellation), a shifted by 0 to 130 places with its last bits
  // changed, or any other operand.
  ext partner(const ext& a) {
    if (a.f != ext::num || a.sig == 0) return next();
    switch (draw() % 4) {
      case 0: return draw() & 1 ? a : -a;
      case 1:
      case 2: {
        ext b = a;
        b.exp -= pick(0, 130);
        std::int32_t keep = pick(1, 63);
        b.sig = (b.sig ^ (draw() >> keep)) | top;
        b.neg = draw() & 1;
        return b;
      }
      default: return next();
    }
  }
};

// Used where the machine's own long double is the x87's.
[[maybe_unused]] bool same(const ext& a, const ext& b) {
  if (a.f == ext::nan || b.f == ext::nan) return a.f == b.f;
  if (a.f != b.f || a.neg != b.neg) return false;
  if (a.f == ext::inf || (a.sig == 0 && b.sig == 0)) return true;
  return a.sig == b.sig && a.exp == b.exp;
}

std::string show(const ext& a) {
  char s[80];
  std::snprintf(s, sizeof s, "{%d %c %d %016llx}", static_cast<int>(a.f),
                a.neg ? '-' : '+', a.exp,
                static_cast<unsigned long long>(a.sig));
  return s;
}

std::uint64_t doublebits(double d) {
  return std::isnan(d) ? 1 : std::bit_cast<std::uint64_t>(d);
}
std::uint64_t floatbits(float f) {
  return std::isnan(f) ? 1 : std::bit_cast<std::uint32_t>(f);
}

// The results of one pair, in the order the digest takes them.
struct results {
  ext op[5];
  double d[7];
  float f[7];
};

results compute(const ext& a, const ext& b) {
  results r{{a + b, a - b, a * b, a / b, valueio::sqrt(a)}, {}, {}};
  for (int k = 0; k < 5; ++k) {
    r.d[k] = valueio::todouble(r.op[k]);
    r.f[k] = valueio::tofloat(r.op[k]);
  }
  r.d[5] = valueio::todouble(a);
  r.f[5] = valueio::tofloat(a);
  r.d[6] = valueio::todouble(b);
  r.f[6] = valueio::tofloat(b);
  return r;
}

std::uint64_t digest(std::size_t pairs) {
  operands src(2026);
  std::uint64_t h = 1469598103934665603u;
  auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211u; };
  for (std::size_t i = 0; i < pairs; ++i) {
    ext a = src.next();
    ext b = src.partner(a);
    results r = compute(a, b);
    for (const ext& x : r.op) {
      if (x.f == ext::nan) {
        mix(2);
        continue;
      }
      mix(x.f);
      mix(x.neg);
      mix(x.sig == 0 ? 0 : static_cast<std::uint64_t>(x.exp));
      mix(x.sig);
    }
    for (double d : r.d) mix(doublebits(d));
    for (float f : r.f) mix(floatbits(f));
  }
  return h;
}

TEST(Extended, EveryPlatformComputesTheSameBits) {
  // The digest of 20,000 pairs as x86's long double computes them.
  EXPECT_EQ(digest(20000), 11080907561613517999u);
}

TEST(Extended, ConversionsAreExact) {
  for (double d : {1.0, -2.5, 0x1p-1074, -0x1.fffffffffffffp-1023, DBL_MAX,
                   0x1.23456789abcdep-1050, -0.0}) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(valueio::todouble(extend(d))),
              std::bit_cast<std::uint64_t>(d))
        << d;
  }
  for (std::int64_t i : {INT64_MIN, INT64_MAX, std::int64_t{-1},
                         std::int64_t{0}, std::int64_t{1} << 62}) {
    ext x = extend(i);
    EXPECT_EQ(
        std::ldexp(static_cast<double>(x.sig), x.exp - 63) * (x.neg ? -1 : 1),
        static_cast<double>(i));
  }
  EXPECT_EQ(show(extend(INT64_MAX)),
            "{0 + 62 fffffffffffffffe}" + std::string())
      << "2^63 - 1 needs all 64 bits";
}

TEST(Extended, RoundsToDoubleAtTheRangeEnds) {
  struct {
    std::int32_t exp;
    std::uint64_t sig;
    double want;
  } rows[] = {
      {1023, ~std::uint64_t{0}, INFINITY},    // rounds past the top
      {1023, 0xfffffffffffffbffu, DBL_MAX},   // just below half a unit
      {1023, 0xfffffffffffffc00u, INFINITY},  // the tie goes to even
      {-1075, top, 0.0},                      // half the least: even
      {-1075, top | 1, 0x1p-1074},            // above half
      {-1074, top | top >> 1, 0x1p-1073},     // 1.5 units: even
      {-1023, ~std::uint64_t{0}, 0x1p-1022},  // up into the normals
      {-1100, top, 0.0},
  };
  for (const auto& r : rows) {
    ext x{ext::num, false, r.exp, r.sig};
    EXPECT_EQ(valueio::todouble(x), r.want) << show(x);
  }
  EXPECT_EQ(valueio::tofloat({ext::num, false, -150, top | 1}), 0x1p-149f);
  EXPECT_EQ(valueio::tofloat({ext::num, true, 127, ~std::uint64_t{0}}),
            -INFINITY);
}

TEST(Extended, RootsAtTheEndsOfTheSignificand) {
  // 4 - 2^-62 has a root just below 2 - 2^-64: all 64 bits set.
  EXPECT_EQ(show(valueio::sqrt({ext::num, false, 1, ~std::uint64_t{0}})),
            "{0 + 0 ffffffffffffffff}");
  EXPECT_EQ(show(valueio::sqrt({ext::num, false, 2, top})),
            "{0 + 1 8000000000000000}");  // 2 of 4, exactly
}

TEST(Extended, PowersOfTenAreTheNearest) {
  for (int n = -308; n <= 308; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", n);
    ASSERT_EQ(valueio::detail::ten(n), std::strtod(text, nullptr)) << text;
  }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64

long double native(const ext& a) {
  std::uint64_t sig = a.sig;
  std::uint16_t se = static_cast<std::uint16_t>(a.neg) << 15;
  if (a.f != ext::num) {
    se |= 0x7fff;
    sig = a.f == ext::inf ? top : a.sig | top >> 1;
  } else if (a.sig != 0) {
    se |= static_cast<std::uint16_t>(a.exp + 16383);
  }
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &sig, 8);
  std::memcpy(bytes + 8, &se, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

ext model(long double x) {
  std::uint64_t sig;
  std::uint16_t se;
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  bool neg = se >> 15;
  int e = se & 0x7fff;
  if (e == 0x7fff)
    return {sig << 1 ? ext::nan : ext::inf, neg, 0, sig << 1 ? sig : 0};
  if (sig == 0) return {ext::num, neg, 0, 0};
  return {ext::num, neg, e - 16383, sig};
}

std::size_t count() {
  const char* n = std::getenv("VALUEIO_EXT_COUNT");
  return n ? std::strtoull(n, nullptr, 10) : 20000;
}

TEST(Extended, MatchesTheMachineBitForBit) {
  operands src(77);
  std::size_t wrong = 0;
  auto check = [&](const char* what, const ext& a, const ext& b, const ext& got,
                   long double want) {
    if (!same(got, model(want)) && ++wrong <= 10)
      ADD_FAILURE() << what << " " << show(a) << " " << show(b) << ": "
                    << show(got) << " instead of " << show(model(want));
  };
  auto narrowed = [&](const ext& x, double d, float f) {
    long double n = native(x);
    volatile double wd = static_cast<double>(n);
    volatile float wf = static_cast<float>(n);
    if (doublebits(d) != doublebits(wd) && ++wrong <= 10)
      ADD_FAILURE() << "double " << show(x) << ": " << d << " instead of "
                    << wd;
    if (floatbits(f) != floatbits(wf) && ++wrong <= 10)
      ADD_FAILURE() << "float " << show(x) << ": " << f << " instead of " << wf;
  };
  for (std::size_t i = 0, n = count(); i < n; ++i) {
    ext a = src.next();
    ext b = src.partner(a);
    volatile long double x = native(a), y = native(b);
    results r = compute(a, b);
    check("+", a, b, r.op[0], x + y);
    check("-", a, b, r.op[1], x - y);
    check("*", a, b, r.op[2], x * y);
    check("/", a, b, r.op[3], x / y);
    check("sqrt", a, b, r.op[4], std::sqrt(static_cast<long double>(x)));
    for (int k = 0; k < 5; ++k) narrowed(r.op[k], r.d[k], r.f[k]);
    narrowed(a, r.d[5], r.f[5]);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(Extended, NarrowsLikeTheMachineAtEveryEdge) {
  // Every 12-bit head with a choice of tails, at each exponent next to the
  // ends and the subnormal edges of both formats.
  const std::uint64_t tails[] = {0,     1,     0x3ff,     0x400,
                                 0x401, 0x7ff, top >> 24, (top >> 24) + 1};
  std::size_t wrong = 0;
  for (std::int32_t e = -1090; e <= 1026; ++e) {
    if (!(e < -1015 || e > 1018 || (e > -160 && e < -120) ||
          (e > 122 && e < 130)))
      continue;
    for (std::uint64_t head = 0; head < 4096; ++head)
      for (std::uint64_t tail : tails) {
        ext x{ext::num, (head & 1) != 0, e, top | head << 51 | tail};
        long double n = native(x);
        if ((std::bit_cast<std::uint64_t>(valueio::todouble(x)) !=
                 std::bit_cast<std::uint64_t>(static_cast<double>(n)) ||
             std::bit_cast<std::uint32_t>(valueio::tofloat(x)) !=
                 std::bit_cast<std::uint32_t>(static_cast<float>(n))) &&
            ++wrong <= 10)
          ADD_FAILURE() << show(x);
      }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(Extended, PowersOfTenAreTheNearestInTheFormat) {
  for (int n = -360; n <= 360; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", n);
    ASSERT_TRUE(
        same(valueio::detail::tenx(n), model(std::strtold(text, nullptr))))
        << text << ": " << show(valueio::detail::tenx(n));
  }
}

#endif

}  // namespace

namespace {

// A float's double, on its bits, is the machine's conversion for every
// number, and keeps a NaN's sign and payload, quieted, as x86-64 does.
TEST(Widen, FloatsAsTheMachineWidensThem) {
  auto same = [](std::uint32_t f) {
    float x = std::bit_cast<float>(f);
    if (x != x) return;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(valueio::detail::widen(f)),
              std::bit_cast<std::uint64_t>(static_cast<double>(x)))
        << std::hex << f;
  };
  for (std::uint32_t m = 0; m < 0x800000; m += 7) same(m), same(m | 1u << 31);
  for (std::uint32_t e = 0; e < 0x100; ++e)
    for (std::uint32_t m : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu})
      for (std::uint32_t s : {0u, 1u << 31}) same(s | e << 23 | m);
  const std::uint32_t floats[] = {0x7fc00000, 0xffc00000, 0x7f800001,
                                  0xff812345, 0x7fffffff};
  const std::uint64_t doubles[] = {0x7ff8000000000000, 0xfff8000000000000,
                                   0x7ff8000020000000, 0xfff82468a0000000,
                                   0x7fffffffe0000000};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(valueio::detail::widen(floats[i])),
              doubles[i])
        << std::hex << floats[i];
}

}  // namespace

namespace {

// Every field, a NaN's payload and a zero's sign included.
bool identical(const ext& a, const ext& b) {
  return a.f == b.f && a.neg == b.neg && a.sig == b.sig &&
         (a.f != ext::num || a.sig == 0 || a.exp == b.exp);
}

// The model's special operands, a product whose rounding carries out of
// the top (two significands whose 127-bit product lies within half a unit
// below 2^127), a difference whose smaller operand has bits beyond the 64
// kept, and a root just under a unit above 1: the bits pinned are x86-64's
// long double's, and are checked against it there.
TEST(Extended, OperandsAtTheEdgesGiveTheMachinesBits) {
  const double inf = INFINITY;
  const ext nan1 = extend(std::bit_cast<double>(0x7ff8000000001234u));
  const ext nan2 = extend(std::bit_cast<double>(0xfff0000000000001u));
  const ext indefinite = {ext::nan, true, 0, top | top >> 1};
  // (2^63 + 1)(2^64 - 2) = 2^127 - 2: 127 bits, 2 below 2^127, where half
  // a unit of the 64 kept is 2^62.
  const ext near1 = {ext::num, false, 0, 0x8000000000000001u};
  const ext near2 = {ext::num, false, 0, 0xfffffffffffffffeu};
  struct {
    const char* name;
    char op;
    ext a, b, want;
  } rows[] = {
      {"inf + 1", '+', extend(inf), extend(1.0), {ext::inf, false, 0, 0}},
      {"inf * 2", '*', extend(inf), extend(2.0), {ext::inf, false, 0, 0}},
      {"0 * inf", '*', extend(0.0), extend(inf), indefinite},
      {"-0 + +0", '+', extend(-0.0), extend(0.0), {}},
      {"-0 - -0", '-', extend(-0.0), extend(-0.0), {}},
      {"nan + 1", '+', nan1, extend(1.0), nan1},
      {"1 * nan", '*', extend(1.0), nan2, nan2},
      {"nan + nan", '+', nan1, nan2, nan1},  // the larger significand
      {"nan / nan", '/', nan2, nan1, nan1},
      {"nan - nan", '-', nan2, nan1, nan1},
      {"1 - nan", '-', extend(1.0), nan2, nan2},  // with its own sign
      {"-nan * -nan", '*', -nan1, -nan1, -nan1},
      {"nan * -nan", '*', nan1, -nan1, nan1},  // the first operand's sign
      {"carry", '*', near1, near2, {ext::num, false, 1, top}},  // 2
      // 1 - 2^-65 (1 + 2^-63) lies below the midpoint 1 - 2^-65: 1 - 2^-64
      {"1 - 2^-65 (1 + 2^-63)",
       '-',
       extend(1.0),
       {ext::num, false, -65, top | 1},
       {ext::num, false, -1, ~std::uint64_t{0}}},
      // the root of 1 + 2^-62 is 1 + 2^-63 less 2^-127 or so: 1 + 2^-63
      {"sqrt(1 + 2^-62)",
       'r',
       {ext::num, false, 0, top | 2},
       {},
       {ext::num, false, 0, top | 1}},
  };
  for (const auto& row : rows) {
    ext got = row.op == '+'   ? row.a + row.b
              : row.op == '-' ? row.a - row.b
              : row.op == '*' ? row.a * row.b
              : row.op == '/' ? row.a / row.b
                              : valueio::sqrt(row.a);
    EXPECT_TRUE(identical(got, row.want))
        << row.name << ": " << show(got) << " instead of " << show(row.want);
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
    volatile long double x = native(row.a), y = native(row.b);
    long double n = row.op == '+'   ? x + y
                    : row.op == '-' ? x - y
                    : row.op == '*' ? x * y
                    : row.op == '/' ? x / y
                                    : std::sqrt(static_cast<long double>(x));
    EXPECT_TRUE(identical(got, model(n)))
        << row.name << ": " << show(got) << ", the machine's "
        << show(model(n));
#endif
  }
}

}  // namespace
