// Every row of the kind table through the routines, with its own text: cf
// finds the row, vpr prints its type's ends and zero as they are, prec
// gives the decimals that read a real back, and a prompt stores a reply of
// either end and keeps the default on an empty one. A row added without
// the code that reads its type fails here rather than printing a wrong
// number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "streams.h"
#include "valueio/kinds.h"

namespace {

using valueio::detail::kindtable;
using valueio::detail::kindtype;

// A whole number in decimal, with a comma between groups of three where
// the row groups its digits.
std::string whole(long long v, bool unsign, bool grouped) {
  char s[32];
  if (unsign)
    std::snprintf(s, sizeof s, "%llu", static_cast<unsigned long long>(v));
  else
    std::snprintf(s, sizeof s, "%lld", v);
  std::string digits = s, out;
  std::size_t start = digits[0] == '-';
  for (std::size_t i = start; i < digits.size(); ++i) {
    if (grouped && i > start && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return digits.substr(0, start) + out;
}

// The number a real's text stands for, its commas and " E" exponent read.
double reread(std::string text) {
  std::string plain;
  for (char c : text)
    if (c != ',') plain += c;
  std::size_t e = plain.find(" E");
  double m = std::strtod(plain.c_str(), nullptr);
  return e == std::string::npos
             ? m
             : m * std::pow(10.0, std::atoi(plain.c_str() + e + 2));
}

template <class T>
T asked(const std::string& reply, T def, const char* conv) {
  T v{};
  std::FILE* in = reading(reply + "\n");
  written([&](std::FILE* out) {
    fvin(in, out, "", &v, conv, static_cast<double>(def), "");
  });
  std::fclose(in);
  return v;
}

template <int K>
void row() {
  using T = kindtype<K>;
  const auto& r = kindtable[K];
  SCOPED_TRACE(testing::Message() << "kind " << K << ", " << r.own);
  EXPECT_EQ(written([&](std::FILE* out) { EXPECT_EQ(fcf(out, r.own), K); }),
            "");
  if constexpr (std::is_pointer_v<T>) {
    EXPECT_EQ(printed("abc", r.own), "abc");
    char text[40] = "old";
    std::FILE* in = reading("new text\n");
    written([&](std::FILE* out) { fvin(in, out, "", text, r.own, 0, ""); });
    std::fclose(in);
    EXPECT_STREQ(text, "new text");
  } else if constexpr (std::is_same_v<T, char>) {
    EXPECT_EQ(printed('y', r.own), "y");
    EXPECT_EQ(asked<char>("x", 'y', r.own), 'x');
    EXPECT_EQ(asked<char>("", 'y', r.own), 'y');
  } else if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    EXPECT_EQ(sizeof(T), r.size);
    EXPECT_EQ(std::is_signed_v<T>, r.sign);
    for (T v : {L::max(), L::min(), T(0)}) {
      std::string text = whole(static_cast<long long>(v), !r.sign, false);
      EXPECT_EQ(printed(v, r.own),
                whole(static_cast<long long>(v), !r.sign, r.grouped));
      EXPECT_EQ(asked<T>(text, T(1), r.own), v) << text;
    }
    EXPECT_EQ(asked<T>("", T(1), r.own), T(1));
  } else {
    using L = std::numeric_limits<T>;
    EXPECT_EQ(sizeof(T), r.size);
    double tolerance = sizeof(T) == 4 ? 1e-6 : 1e-9;
    for (T v : {L::max(), L::lowest(), L::min(), L::denorm_min(), T(0),
                T(1) / T(3)}) {
      double back = reread(printed(v, r.own));
      EXPECT_LE(std::fabs(back - v), 1e-9 + tolerance * std::fabs(v)) << v;
      int d = prec(&v, r.own);
      EXPECT_GE(d, 0);
      EXPECT_LE(d, 10);
      char text[64];
      std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
      EXPECT_EQ(asked<T>(text, T(1), r.own), v) << text;
    }
    EXPECT_EQ(asked<T>("", T(1), r.own), T(1));
  }
}

template <std::size_t... K>
void rows(std::index_sequence<K...>) {
  (row<static_cast<int>(K)>(), ...);
}

TEST(Kinds, EveryRowGoesThroughTheRoutines) {
  rows(std::make_index_sequence<valueio::detail::kindcount>());
}

}  // namespace
