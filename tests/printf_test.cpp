// A caller's directive, as the library prints it, against the GNU C
// library's printf: every set of flags with a table of widths and
// precisions, then random directives, for each kind and conversion. Each
// table's texts are pinned by their digest too, for the platforms whose
// printf is another.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "digest.h"
#include "digits.h"
#include "directive.h"
#include "readnumber.h"
#include "realtext.h"
#include "streams.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

namespace {

using valueio::detail::kind;

// Bit i of a set stands for character i, so six flags make 64 sets: 17 is bits 0 and 4, "-0".
// Reordering them changes the order of the texts and with it the digests.
const char flagchars[] = "-+ #0'";

std::string flags(unsigned set) {
  std::string s;
  for (unsigned i = 0; i < 6; ++i)
    if (set >> i & 1) s += flagchars[i];
  return s;
}

// printf's conversions of a double, and of an integer, from the table of
// what a character is inside a directive.
std::string conversions(unsigned char mark) {
  std::string s;
  for (int c = 1; c < 256; ++c)
    if (valueio::detail::is(static_cast<char>(c)) & mark)
      s += static_cast<char>(c);
  return s;
}
const std::string realconvs = conversions(valueio::detail::dbl_),
                  intconvs = conversions(valueio::detail::int_);

// 511 is the largest width or precision that the printer accepts. A lone "." means a precision of
// zero, while the empty string leaves the precision to its default.
const char* const widths[] = {"", "1", "7", "25", "511"};
const char* const precisions[] = {"",   ".",   ".0",  ".1",  ".3",
                                  ".6", ".17", ".40", ".511"};

// What the library prints for the directive, before its grouping or with
// the commas that it writes with an integer's digits.
template <class T>
std::string ours(const std::string& directive, int k, T value,
                 bool commas = false) {
  char num[valueio::detail::numsize + 64];
  unsigned char var[8] = {};  // room for any kind's, read by k at run time
  std::memcpy(var, &value, sizeof value);
  char* end = valueio::detail::formatted(
      num, valueio::detail::directiveof(directive.c_str() + 1), k,
      valueio::detail::numberof(var, k), commas);
  return std::string(num, end);
}

// printf's text grouped as the printer groups it.
std::string grouped(std::string s) {
  // The commas are inserted in place, so the buffer needs room beyond the text; group is told
  // where that room ends and returns the new end of the text.
  char num[valueio::detail::numsize + 64];
  std::memcpy(num, s.c_str(), s.size() + 1);
  return std::string(num, valueio::detail::group(num, num + sizeof num));
}

// What printf prints for it, handed v as the library hands it: an int, a
// long long for the 32-bit kinds (whose "l" becomes "ll"), or a double.
template <class A>
std::string theirs(std::string directive, A v) {
  // Only a long long needs its letter doubled: "%8ld" becomes "%8lld", and "%Ld" becomes "%lld".
  // The "l" before a double's conversion stays. The loop must stop after the first, or it would
  // find the letters it has just put in.
  if constexpr (sizeof(A) == 8 && !std::is_floating_point_v<A>)
    for (std::size_t i = 0; i < directive.size(); ++i)
      if (directive[i] == 'l' || directive[i] == 'L') {
        directive.replace(i, 1, "ll");
        break;
      }
  // Room for the longest number in these tests: -DBL_MAX with 511 decimals takes 1 + 309 + 1 + 511
  // = 822 characters.
  char text[2048];
  int n = std::snprintf(text, sizeof text, directive.c_str(), v);
  std::string s(text, static_cast<std::size_t>(n));
  // The length from snprintf counts a NUL written by "%c", so the string may hold one. Cutting
  // there gives what the library prints; without a NUL, find returns npos and the whole text
  // stays.
  return s.substr(0, s.find('\0'));  // as a char of 0 ends the text
}

// Values chosen for where rounding turns. 0.5, 1.5 and 2.5 are ties at no decimals, 0.125 at two;
// 0x1.08p0 and 0x1.18p0 are ties at one hexadecimal digit, and 0x1.f8p0 carries past the point.
// 999999.5 gains a digit when rounded to six, and "%g" changes its notation between 0.0001 and
// 1e-5.
std::vector<double> realvalues() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           0.125,
                           0.245,
                           1.0 / 3,
                           -2.0 / 3,
                           9.9999995,
                           999999.5,
                           1e15,
                           123456789012345678.0,
                           1e22,
                           1e23,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           DBL_TRUE_MIN,
                           -3 * DBL_TRUE_MIN,
                           1e-310,
                           0x1.fffffffffffffp-1,
                           0x1.08p0,
                           0x1.18p0,
                           0x1.f8p0,
                           1e-5,
                           0.0001,
                           0.00001234,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  return v;
}

TEST(Printf, RealsMatchForEveryFlagWidthAndPrecision) {
  std::size_t wrong = 0;
  std::uint64_t h = unmixed;
  for (char conv : realconvs)
    for (unsigned set = 0; set < 64; ++set)
      for (const char* w : widths)
        for (const char* p : precisions)
          for (double v : realvalues()) {
            std::string d = "%" + flags(set) + w + p + "l" + conv;
            std::string got = ours(d, kind::f64, v);
            mix(h, got);
            // With commas, the decimal conversions come grouped.
            std::string with = ours(d, kind::f64, v, true);
            std::string want = conv == 'a' || conv == 'A' ? got : grouped(got);
            if (with != want && ++wrong < 10)
              ADD_FAILURE() << d << " " << std::hexfloat << v << ": " << with
                            << " instead of " << want;
            if (!reference) continue;
            want = theirs(d, v);
            if (got != want && ++wrong < 10)
              ADD_FAILURE() << d << " " << std::hexfloat << v << ": " << got
                            << " instead of " << want;
          }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(h, 0xa7d8045c241226a5u);
}

TEST(Printf, FloatsWidenFirst) {
  std::uint64_t h = unmixed;
  // The variadic call to printf promotes a float to double, so both sides must show the float's
  // exact value: 0.1f under "%+12.9g" is "+0.100000001", not "+0.1".
  for (float f : {0.1f, -3346488.0f, 1e-45f, 3.4028235e38f})
    for (const char* d : {"%f", "%.3e", "%+12.9g", "%a", "%#.0F"}) {
      std::string got = ours(d, kind::f32, f);
      mix(h, got);
      if (reference) {
        EXPECT_EQ(got, theirs(d, static_cast<double>(f))) << d;
      }
    }
  EXPECT_EQ(h, 0xe75f9ac33610bf6au);
}

// Each integer kind of the table (a char among them, as printf's %c takes
// an int), the length letters that hand printf its value, and values at
// its ends and between.
struct ints {
  // The kind, then the length letters tried with it. The values are 64 bits wide so that one type
  // holds both INT32_MIN and UINT32_MAX.
  int k;
  std::vector<const char*> lengths;
  std::vector<std::int64_t> values;
};

std::vector<ints> fromtable() {
  using valueio::detail::argument;
  std::vector<ints> all;
  for (int k = 0; k < valueio::detail::kindcount; ++k) {
    const valueio::detail::kindrow& r = valueio::detail::row(k);
    if (r.hands != argument::intarg && r.hands != argument::longlongarg)
      continue;
    ints t{k, {}, {}};
    if (r.hands == argument::intarg)
      t.lengths = {"", "h", "hh"};
    else
      t.lengths = {"l", "L"};
    int bits = 8 * r.size;
    std::int64_t lo = r.sign ? -(std::int64_t{1} << (bits - 1)) : 0;
    std::int64_t hi = r.sign ? (std::int64_t{1} << (bits - 1)) - 1
                             : (std::int64_t{1} << bits) - 1;
    for (std::int64_t v :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, hi, lo,
          std::int64_t{10}, std::int64_t{65}, std::int64_t{100},
          std::int64_t{200}, std::int64_t{256}, std::int64_t{1234},
          std::int64_t{40000}, std::int64_t{1234567}, std::int64_t{3000000000}})
      if (v >= lo && v <= hi &&
          std::find(t.values.begin(), t.values.end(), v) == t.values.end())
        t.values.push_back(v);
    all.push_back(t);
  }
  return all;
}
const std::vector<ints> intkinds = fromtable();

// f of the caller's variable of the kind, holding v: the table's type for
// it, a char as a signed char.
template <std::size_t K, class F>
std::string astype(std::int64_t v, F& f) {
  using T = valueio::detail::kindtype<K>;
  if constexpr (std::is_same_v<T, char>)
    return f(static_cast<signed char>(v));
  else if constexpr (std::is_integral_v<T>)
    return f(static_cast<T>(v));
  else
    return {};
}
template <class F, std::size_t... K>
std::string ofkind(int k, std::int64_t v, F f, std::index_sequence<K...>) {
  std::string out;
  ((K == static_cast<std::size_t>(k) ? (void)(out = astype<K>(v, f)) : void()),
   ...);
  return out;
}
template <class F>
std::string ofkind(int k, std::int64_t v, F f) {
  return ofkind(k, v, f,
                std::make_index_sequence<valueio::detail::kindcount>());
}

// printf's text of v as the kind's variable hands it: an int, or a long
// long.
std::string printfs(const std::string& d, int k, std::int64_t v) {
  return ofkind(k, v, [&](auto c) {
    return valueio::detail::row(k).hands ==
                   valueio::detail::argument::longlongarg
               ? theirs(d, static_cast<long long>(c))
               : theirs(d, static_cast<int>(c));
  });
}

// Whether the library groups conv's digits of kind k: decimal ones, of a
// kind that groups.
bool grouping(int k, char conv) {
  return valueio::detail::row(k).grouped && conv != 'o' && conv != 'x' &&
         conv != 'X';
}

// What vpr prints of v with the directive text d, mixed into h, against
// printf's text with its decimal digits grouped.
void throughvpr(const std::string& d, char conv, int k, std::int64_t v,
                std::uint64_t& h) {
  std::string got = ofkind(k, v, [&](auto c) {
    return written([&](std::FILE* out) { fvpr(out, "", &c, d.c_str()); });
  });
  mix(h, got);
  if (!reference) return;
  std::string want = printfs(d, k, v);
  if (grouping(k, conv)) want = grouped(want);
  EXPECT_EQ(got, want) << d << " " << v;
}

std::string integer(const std::string& d, int k, std::int64_t v,
                    bool commas = false) {
  return ofkind(k, v, [&](auto c) { return ours(d, k, c, commas); });
}

TEST(Printf, IntegersMatchForEveryFlagWidthAndPrecision) {
  std::size_t wrong = 0;
  std::uint64_t h = unmixed;
  for (const ints& t : intkinds)
    for (const char* len : t.lengths)
      for (char conv : intconvs)
        for (unsigned set = 0; set < 64; ++set)
          for (const char* w : widths)
            for (const char* p : precisions)
              for (std::int64_t v : t.values) {
                std::string d = "%" + flags(set) + w + p + len + conv;
                std::string got = integer(d, t.k, v);
                std::string commas = integer(d, t.k, v, true);
                mix(h, got);
                mix(h, commas);
                if (!reference) continue;
                std::string want = printfs(d, t.k, v);
                if (got != want && ++wrong < 10)
                  ADD_FAILURE()
                      << d << " " << v << ": " << got << " instead of " << want;
                // The decimal digits of the kinds that group them, grouped.
                if (commas != (grouping(t.k, conv) ? grouped(want) : want) &&
                    ++wrong < 10)
                  ADD_FAILURE() << d << " " << v << ": " << commas
                                << " instead of " << grouped(want);
              }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(h, 0x7693abc0d7c25185u);
}

// Through vpr, where the plainest directives ("%8ld", "%-5hu") take a path
// of their own: printf's text with commas in its decimal digits.
TEST(Printf, IntegersPrintThroughVprAsPrintfWithCommas) {
  std::uint64_t h = unmixed;
  for (const ints& t : intkinds)
    for (const char* len : t.lengths)
      for (char conv : std::string("diuxo"))
        for (const char* f : {"", "-", "0", "-0", "+", " "})
          for (const char* w : {"", "1", "5", "12", "30"})
            for (const char* p : {"", ".3"})
              for (std::int64_t v : t.values) {
                std::string d = std::string("%") + f + w + p + len + conv;
                if (valueio::detail::kindof(d.c_str()) != t.k) continue;
                throughvpr(d, conv, t.k, v, h);
              }
  EXPECT_EQ(h, 0x5a821a9899a3b7d4u);
}

// A directive of the other sign than its kind's, which the kind's own
// letters after it select ("%hhd hu" of a std::uint8_t 200 is "-56 hu"):
// printf's text, never the plain value's.
TEST(Printf, ADirectiveOfTheOtherSignPrintsAsPrintf) {
  std::uint64_t h = unmixed;
  std::size_t texts = 0;
  for (const ints& t : intkinds)
    for (const char* len : t.lengths)
      for (char conv : std::string("diuxo"))
        for (const char* w : {"", "5"})
          for (std::int64_t v : t.values) {
            std::string d = std::string("%") + w + len + conv + " " +
                            valueio::detail::row(t.k).own;
            if (valueio::detail::kindof(d.c_str()) != t.k) continue;
            ++texts;
            throughvpr(d, conv, t.k, v, h);
          }
  EXPECT_GT(texts, 100u);
  EXPECT_EQ(h, 0x3f17939efc40330eu);
}

TEST(Printf, CharsMatchAndEndAtNul) {
  std::uint64_t h = unmixed;
  // No precision is tried, as C defines none for "%c". For the value 0 the text ends at the NUL:
  // "%7c" leaves six spaces and "%-7c" nothing at all.
  for (int c : {0, int{'y'}, int{'\n'}, -1})
    for (unsigned set = 0; set < 64; ++set)
      for (const char* w : widths) {
        std::string d = "%" + flags(set) + w + "c";
        std::string got = integer(d, kind::chr, c);
        mix(h, got);
        if (reference) {
          EXPECT_EQ(got, theirs(d, c)) << d << " " << c;
        }
      }
  EXPECT_EQ(h, 0x39135835677a7d25u);
}

// A text goes out whole, through fvpr, at any length.
TEST(Printf, TextsMatchThroughVpr) {
  std::uint64_t h = unmixed;
  // Far longer than any accepted width or precision, so it must pass through whole unless a
  // precision cuts it.
  std::string long_text(3000, 'x');
  for (const std::string& text : {std::string("abc"), std::string(""),
                                  std::string("a long text"), long_text})
    for (unsigned set = 0; set < 64; ++set)
      for (const char* w : widths)
        for (const char* p : {"", ".", ".2", ".40", ".511"}) {
          std::string d = "%" + flags(set) + w + p + "s";
          std::string got = written(
              [&](std::FILE* out) { fvpr(out, "", text.c_str(), d.c_str()); });
          mix(h, got);
          if (!reference) continue;
          // Large enough for the 3000 characters and the final NUL; the resize then cuts it to the
          // length that snprintf returns.
          std::string want(4096, '\0');
          want.resize(static_cast<std::size_t>(std::snprintf(
              want.data(), want.size(), d.c_str(), text.c_str())));
          EXPECT_EQ(got, want) << d;
        }
  EXPECT_EQ(h, 0xe95d4c339b5ad225u);
}

// Random directives of every shape that the checks pass, on random bits.
TEST(Printf, RandomDirectivesMatch) {
  std::mt19937_64 rng(22);
  std::size_t wrong = 0;
  std::uint64_t h = unmixed;
  for (int i = 0; i < 200000; ++i) {
    std::string d = "%" + flags(rng() % 64);
    if (rng() % 2) d += std::to_string(rng() % 512);
    if (rng() % 2) {
      std::uint64_t most = rng() % 4 ? 20 : 512;  // one draw at a time
      d += "." + std::to_string(rng() % most);
    }
    std::uint64_t bits = rng();
    if (rng() % 2) {
      d += std::string("l") + realconvs[rng() % realconvs.size()];
      double v = std::bit_cast<double>(bits);
      if (rng() % 2) {  // a nearer magnitude, and short decimals
        // Read from its decimals rather than divided: x87's division would
        // round twice, and make another value than x86-64's.
        std::string text =
            std::to_string(static_cast<std::int64_t>(bits % 2000001) -
                           1000000) +
            "e-" + std::to_string(rng() % 12);
        std::size_t used;
        valueio::detail::readreal(text.c_str(), v, used);
      }
      std::string got = ours(d, kind::f64, v);
      mix(h, got);
      if (!reference) continue;
      std::string want = theirs(d, v);
      if (got != want && ++wrong < 10)
        ADD_FAILURE() << d << " " << std::hexfloat << v << ": " << got
                      << " instead of " << want;
    } else {
      const ints& t = intkinds[rng() % intkinds.size()];
      d += t.lengths[rng() % t.lengths.size()];
      d += intconvs[rng() % intconvs.size()];
      std::int64_t v = static_cast<std::int64_t>(bits);
      std::string got = integer(d, t.k, v);
      mix(h, got);
      if (!reference) continue;
      std::string want = printfs(d, t.k, v);
      if (got != want && ++wrong < 10)
        ADD_FAILURE() << d << " " << v << ": " << got << " instead of " << want;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(h, 0x5ed2e8f82325761du);
}

}  // namespace
