// Decimal replies that the quick path cannot decide: the exact midpoints
// between neighbouring doubles and floats, a hair above and below them,
// with digits past the 800th that still count, and long runs of digits past
// the 19th. Each is read by the reply reader and by a prompt, and must give
// the neighbour that its exact value rounds to; on the GNU C library that
// is what strtod and strtof give as well.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "digest.h"
#include "readnumber.h"
#include "streams.h"

namespace {

// A whole number in base 10^9, lowest limb first.
struct whole {
  std::vector<std::uint32_t> limbs;

  void times(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (std::uint32_t& l : limbs) {
      carry += std::uint64_t{l} * k;
      l = static_cast<std::uint32_t>(carry % 1000000000);
      carry /= 1000000000;
    }
    for (; carry; carry /= 1000000000)
      limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
  }
  std::string digits() const {
    std::string s = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
      std::string l = std::to_string(limbs[i]);
      s += std::string(9 - l.size(), '0') + l;
    }
    return s;
  }
};

// n 2^e in decimal: its digits D, and x, with the value D 10^x.
struct decimal {
  std::string digits;
  int exp;
};
decimal exactly(std::uint64_t n, int e) {
  whole w;
  for (; n; n /= 1000000000)
    w.limbs.push_back(static_cast<std::uint32_t>(n % 1000000000));
  // 2^-k is 5^k 10^-k.
  int k = e < 0 ? -e : e;
  std::uint32_t by = e < 0 ? 5 : 2, step = e < 0 ? 1220703125 : 1u << 30;
  int per = e < 0 ? 13 : 30;
  for (; k >= per; k -= per) w.times(step);
  for (; k > 0; --k) w.times(by);
  return {w.digits(), e < 0 ? e : 0};
}

// D 10^x in the form d.ddd...e±n.
std::string scientific(const std::string& d, int x) {
  return d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + "e" +
         std::to_string(x + static_cast<int>(d.size()) - 1);
}

template <class T>
using bitsof = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// A reply and the value it must give.
template <class T>
struct reply {
  std::string text;
  T want;
};

// The replies around the midpoint above v, a positive finite value: the
// midpoint itself, which ties to the even neighbour; with a 1 after zeros,
// up to past the 800th significant digit and near the end of what a reply
// keeps, which rounds up; with its last digit one lower, which rounds
// down; and where the midpoint is whole, written as a whole number, plain
// and with trailing zeros.
template <class T>
void around(T v, std::vector<reply<T>>& out) {
  constexpr int mant = std::numeric_limits<T>::digits - 1;
  constexpr int least = std::numeric_limits<T>::min_exponent - 1 - mant;
  auto bits = std::bit_cast<bitsof<T>>(v);
  int biased = static_cast<int>(bits >> mant);
  std::uint64_t m = bits & ((bitsof<T>{1} << mant) - 1);
  int e = least;
  if (biased) {
    m |= std::uint64_t{1} << mant;
    e = biased + least - 1;
  }
  T up = std::nextafter(v, std::numeric_limits<T>::infinity());
  T tie = m & 1 ? up : v;
  decimal mid = exactly(2 * m + 1, e - 1);
  const std::string& d = mid.digits;
  out.push_back({scientific(d, mid.exp), tie});
  for (std::size_t sig : {d.size() + 1, d.size() + 25, std::size_t{799},
                          std::size_t{800}, std::size_t{801}, std::size_t{802},
                          std::size_t{900}, std::size_t{1010}}) {
    if (sig <= d.size()) continue;
    std::size_t zeros = sig - d.size() - 1;
    out.push_back({scientific(d + std::string(zeros, '0') + "1",
                              mid.exp - static_cast<int>(zeros) - 1),
                   up});
  }
  std::string lower = d;
  std::size_t at = lower.size() - 1;
  for (; lower[at] == '0'; --at) lower[at] = '9';
  --lower[at];
  out.push_back({scientific(lower, mid.exp), v});
  if (mid.exp == 0) {
    out.push_back({d, tie});
    out.push_back({d + "000e-3", tie});
    out.push_back({d + ".000", tie});
  }
}

// Values in the three binades that matter for T: the subnormals, around 1,
// and at the top of the range, with their ends.
template <class T>
std::vector<T> values() {
  constexpr int mant = std::numeric_limits<T>::digits - 1;
  std::mt19937_64 rng(36);
  std::vector<T> v = {
      std::numeric_limits<T>::denorm_min(),
      std::numeric_limits<T>::min() - std::numeric_limits<T>::denorm_min(),
      std::numeric_limits<T>::min(),
      1,
      std::nextafter(T(1), T(0)),
      std::nextafter(std::numeric_limits<T>::max(), T(0)),
      std::numeric_limits<T>::max()};
  using B = bitsof<T>;
  constexpr B one = B{std::numeric_limits<T>::max_exponent - 1} << mant;
  constexpr B fraction = (B{1} << mant) - 1;
  for (int i = 0; i < 60; ++i) {
    B f = static_cast<B>(rng()) & fraction;
    v.push_back(std::bit_cast<T>(f | B{1}));  // subnormal
    B below = rng() & 1 ? B{1} << mant : 0;   // around 1
    v.push_back(std::bit_cast<T>(static_cast<B>(f | (one - below))));
    v.push_back(std::bit_cast<T>(
        static_cast<B>(f | (2 * one - (B{1} << mant)))));  // top
  }
  return v;
}

template <class T>
std::vector<reply<T>> replies() {
  std::vector<reply<T>> all;
  for (T v : values<T>()) around(v, all);
  for (std::size_t i = 0, n = all.size(); i < n; i += 3)
    all.push_back({"-" + all[i].text, -all[i].want});
  return all;
}

template <class T>
T read(const std::string& text) {
  T v = 0;
  std::size_t used = 0;
  valueio::detail::readreal(text.c_str(), v, used);
  return v;
}

template <class T>
T theirs(const std::string& text) {
  if constexpr (sizeof(T) == 4)
    return std::strtof(text.c_str(), nullptr);
  else
    return std::strtod(text.c_str(), nullptr);
}

template <class T>
void roundsasitsvalue(const char* conv) {
  std::vector<reply<T>> all = replies<T>();
  std::string lines;
  for (const auto& r : all) lines += r.text + "\n";
  std::FILE* in = reading(lines);
  std::FILE* out = scratch();
  for (const auto& r : all) {
    auto want = std::bit_cast<bitsof<T>>(r.want);
    EXPECT_EQ(std::bit_cast<bitsof<T>>(read<T>(r.text)), want) << r.text;
    if (reference) {
      EXPECT_EQ(std::bit_cast<bitsof<T>>(theirs<T>(r.text)), want)
          << "the C library: " << r.text;
    }
    ASSERT_LE(r.text.size(), 1023u);  // what a reply keeps
    T v = 0;
    fvin(in, out, "", &v, conv, 0, "");
    EXPECT_EQ(std::bit_cast<bitsof<T>>(v), want) << "a prompt: " << r.text;
  }
  std::fclose(in);
  std::fclose(out);
}

TEST(Midpoints, DoubleRepliesRoundToTheirNearest) {
  roundsasitsvalue<double>("lf");
}

TEST(Midpoints, FloatRepliesRoundToTheirNearest) {
  roundsasitsvalue<float>("f");
}

// Numerals that once read wrong, and the first of the table that rounds on
// a digit past the 800th.
TEST(Midpoints, HardNumerals) {
  std::vector<reply<double>> rows = {
      {"1606938044258991702789654798301043660808172443277929218048000",
       0x1.0000000000004p+200},
      {"11417981541647682851418088440284165581171589120",
       0x1.0000000000002p+153},  // a tie, to the even neighbour
      {"0.32217826879392477451e28", 0x1.4d1fe0af438d3p+91},
  };
  // The midpoint above 0x1.80185133f3b0ap-257, and a 1 that makes the
  // reply 804 characters long.
  decimal mid = exactly(2 * 0x180185133f3b0a + 1, -257 - 52 - 1);
  std::size_t zeros = 804 - (mid.digits.size() + 1 + 4) - 1;
  rows.push_back({scientific(mid.digits + std::string(zeros, '0') + "1",
                             mid.exp - static_cast<int>(zeros) - 1),
                  0x1.80185133f3b0bp-257});
  EXPECT_EQ(rows.back().text.size(), 804u);
  EXPECT_EQ(rows.back().text.substr(0, 21), "6.4787286458520926579");
  for (const auto& r : rows) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read<double>(r.text)),
              std::bit_cast<std::uint64_t>(r.want))
        << r.text;
    std::FILE* in = reading(r.text + "\n");
    double v = 0;
    written([&](std::FILE* out) { fvin(in, out, "", &v, "lf", 0, ""); });
    std::fclose(in);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v),
              std::bit_cast<std::uint64_t>(r.want))
        << "a prompt: " << r.text;
  }
}

// Numerals of 20 to 40 digits whose digits past the 19th are a run of 1s,
// 9s or 0s, with the point anywhere and exponents across both ranges:
// against the C library where it is the reference, and everywhere against
// the digest of what x86-64 reads.
TEST(Midpoints, RunsOfDigitsPastThe19th) {
  std::mt19937_64 rng(19);
  std::uint64_t h = unmixed;
  for (int i = 0; i < 6000; ++i) {
    std::string d;
    std::size_t lead = 1 + rng() % 19, len = 20 + rng() % 21;
    d += static_cast<char>('1' + rng() % 9);
    while (d.size() < lead) d += static_cast<char>('0' + rng() % 10);
    d.append(len - lead, "190"[rng() % 3]);
    d.insert(rng() % (d.size() + 1), ".");
    int range = i % 2 ? 45 : 330;
    std::string text =
        d + "e" + std::to_string(static_cast<int>(rng() % (2 * range)) - range);
    double got = read<double>(text);
    float gotf = read<float>(text);
    mix(h, std::bit_cast<std::uint64_t>(got));
    mix(h, std::bit_cast<std::uint32_t>(gotf), 4);
    if (reference) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got),
                std::bit_cast<std::uint64_t>(theirs<double>(text)))
          << text;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(gotf),
                std::bit_cast<std::uint32_t>(theirs<float>(text)))
          << text;
    }
  }
  EXPECT_EQ(h, 0x0d702255874c5382u);
}

}  // namespace
