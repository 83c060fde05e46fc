// The routines on a caller's buffer and text: snvpr cut at every size as
// snprintf cuts, svin reading a text as one reply line, and snfixed's
// fixed text. That snvpr gives fvpr's bytes is checked wherever a test
// prints (see printed()), and that svin stores what fvin stores wherever
// one asks.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "digest.h"
#include "streams.h"
#include "valueio/valueio.h"

namespace {

TEST(Buffer, EverySizeKeepsThePrefixAndCountsTheWhole) {
  double d = -1234567.25;
  std::int32_t l = 42;
  std::string label(1500, 'n');  // past what one call gathers at once
  struct {
    const char* label;
    const void* value;
    const char* conv;
  } rows[] = {
      {"", &l, "ld"},
      {"", "", "s"},
      {"X", &d, "lf"},
      {"Width", &d, "%-30.3lf|\n"},
      {"E", &d, "le"},
      {"T", "a text\nof two lines", "s"},
      {label.c_str(), &d, "lf"},
  };
  for (const auto& r : rows) {
    std::string whole = printed(r.label, r.value, r.conv);
    SCOPED_TRACE(whole.substr(0, 40));
    for (std::size_t size = 0; size <= whole.size() + 1; ++size) {
      std::string buf(whole.size() + 8, '#');
      int n =
          snvpr(size ? buf.data() : nullptr, size, r.label, r.value, r.conv);
      ASSERT_EQ(n, static_cast<int>(whole.size())) << size;
      std::size_t kept = size ? std::min(size - 1, whole.size()) : 0;
      ASSERT_EQ(buf.substr(0, kept), whole.substr(0, kept)) << size;
      if (size) {
        ASSERT_EQ(buf[kept], '\0') << size;
      }
      ASSERT_EQ(buf[kept + (size ? 1 : 0)], '#') << size;
    }
  }
}

TEST(Buffer, UnusableTextsGiveMinusOneAndNoErrorLine) {
  double d = 1;
  for (const char* conv : {"q", "", "%n lf", "%lf%lf", "%*lf"}) {
    char buf[16] = "old";
    EXPECT_EQ(snvpr(buf, sizeof buf, "L", &d, conv), -1) << conv;
    EXPECT_STREQ(buf, "") << conv;
    EXPECT_EQ(snvpr(nullptr, 0, "L", &d, conv), -1) << conv;
  }
}

TEST(Svin, ReadsATextAsOneReplyLine) {
  struct {
    const char* text;
    const char* conv;
    double def;
    int status;
    double value;
    std::size_t used;
  } rows[] = {
      {"2.5", "lf", 1, 1, 2.5, 3},
      {"  2.5 mm", "lf", 1, 1, 2.5, 5},  // the white space before it counts
      {"\t-1e3\r", "le", 1, 1, -1000, 5},
      {"", "lf", 0.245, 0, 0.245, 0},
      {"abc", "lf", 0.245, 0, 0.245, 0},
      {"\n7", "lf", 0.245, 0, 0.245, 0},  // the text ends at its newline
      {"7\n8", "lf", 0.245, 1, 7, 1},
      {"1e+", "lf", 0, 1, 1, 3},  // the reader takes what can begin one
      {"0x1p-2", "%8.3lf", 0, 1, 0.25, 6},
      {"q", "q", 3, -1, 9, 0},      // no kind: nothing stored
      {"5", "%n lf", 3, -1, 9, 0},  // a format that vpr refuses
  };
  for (const auto& r : rows) {
    double v = 9;
    std::size_t used = 99;
    EXPECT_EQ(svin(r.text, &v, r.conv, r.def, &used), r.status) << r.text;
    EXPECT_EQ(v, r.value) << r.text;
    EXPECT_EQ(used, r.used) << r.text;
  }
  std::int16_t i = 0;
  EXPECT_EQ(svin("70000", &i, "d", 1, nullptr), 1);  // keeps the low bits
  EXPECT_EQ(i, 4464);
  EXPECT_EQ(svin("", &i, "d", 2.9, nullptr), 0);
  EXPECT_EQ(i, 2);
  char c = 0;
  EXPECT_EQ(svin(" x", &c, "c", 65, nullptr), 1);  // a char keeps blanks
  EXPECT_EQ(c, ' ');
  char text[40] = "old";
  std::size_t used = 0;
  EXPECT_EQ(svin("new text\nnext", text, "s", 0, &used), 1);
  EXPECT_STREQ(text, "new text");
  EXPECT_EQ(used, 8u);
  std::string longer(100, 'q');
  EXPECT_EQ(svin(longer.c_str(), text, "s", 0, &used), 1);
  EXPECT_EQ(std::string(text), std::string(39, 'q'));
  EXPECT_EQ(svin("", text, "s", 0, &used), 0);
  // A number that runs into the end of the 1,023 characters kept reads
  // nothing, as in a reply.
  double d = 1;
  EXPECT_EQ(svin((std::string(1020, '0') + "3.5").c_str(), &d, "lf", 1, &used),
            1);
  EXPECT_EQ(d, 3.5);
  EXPECT_EQ(svin((std::string(1021, '0') + "3.5").c_str(), &d, "lf", 1, &used),
            0);
  EXPECT_EQ(d, 1);
}

TEST(Snfixed, IsPrintfsFixedTextWithoutGroups) {
  struct {
    double v;
    int places;
    const char* text;
  } rows[] = {
      {6, 7, "6.0000000"},    {1234567.25, 2, "1234567.25"},
      {-0.5, 0, "-0"},        {2.5, 0, "2"},
      {0.125, 2, "0.12"},     {1e21, 1, "1000000000000000000000.0"},
      {-0.0, 3, "-0.000"},    {NAN, 4, "nan"},
      {-INFINITY, 2, "-inf"}, {5e-324, 3, "0.000"},
  };
  for (const auto& r : rows) {
    char buf[64];
    int n = snfixed(buf, sizeof buf, r.v, r.places);
    EXPECT_STREQ(buf, r.text) << r.v;
    EXPECT_EQ(n, static_cast<int>(std::strlen(r.text))) << r.v;
  }
  char big[400];
  EXPECT_EQ(snfixed(big, sizeof big, DBL_MAX, 7), 317);
  EXPECT_EQ(snfixed(nullptr, 0, -DBL_MAX, 511), 822);
  char small[4] = "###";
  EXPECT_EQ(snfixed(small, 3, 12.5, 1), 4);
  EXPECT_STREQ(small, "12");
  for (int places : {-1, 512}) {
    errno = 0;
    EXPECT_EQ(snfixed(big, sizeof big, 1, places), -1);
    EXPECT_EQ(errno, EINVAL);
  }
  if (!reference) return;
  // Against the C library that the texts are those of.
  std::mt19937_64 rng(33);
  for (int i = 0; i < 20000; ++i) {
    double v;
    std::uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    if (i % 2) v = std::ldexp(static_cast<double>(bits >> 11), -40);
    int places = static_cast<int>(rng() % 30);
    char ours[1200], theirs[1200];
    snfixed(ours, sizeof ours, v, places);
    std::snprintf(theirs, sizeof theirs, "%.*f", places, v);
    ASSERT_STREQ(ours, theirs) << std::hexfloat << v << " " << places;
  }
}

}  // namespace
