#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

TEST(Print, LabelAndAutomaticDecimals) {
  EXPECT_EQ(printed("Diameter of first circle", 0.245, "lf"),
            "Diameter of first circle = 0.245");
  EXPECT_EQ(printed(0.245, "lf"), "0.245");
  EXPECT_EQ(printed(0.245, "Lf"), "0.245");
  EXPECT_EQ(printed(0.1f, "f"), "0.1");
  EXPECT_EQ(printed(1.0 / 3, "lf"), "0.333333333");
  EXPECT_EQ(printed(1e-10, "lf"), "0");
  EXPECT_EQ(printed(-2.5, "lf"), "-2.5");
  EXPECT_EQ(printed(0.245, "lg"), "0.245");
  EXPECT_EQ(printed(0.5, "xyzlf"),
            "0.5");  // what stands before the letter goes
}

TEST(Print, CallersOwnFormat) {
  EXPECT_EQ(printed(0.245, "%8.3lf"), "   0.245");
  EXPECT_EQ(printed(std::uint8_t{200}, "%hu"), "200");
  EXPECT_EQ(printed(std::int32_t{-7}, "%08ld"), "-0,000,007");
  EXPECT_EQ(printed(std::int16_t{42}, "%5d%%"), "   42%");
  EXPECT_EQ(printed(char{42}, "d cm"), "42 cm");  // the c of cm makes it a char
  EXPECT_EQ(printed(std::int16_t{42}, "5d"), "   42");  // "%" and the text
  EXPECT_EQ(printed(0.5, "%% %lf"), "% 0.500000");
}

TEST(Print, LineEnds) {
  EXPECT_EQ(printed(0.245, "lf\n"), "0.245\n");
  EXPECT_EQ(printed(0.245, "\nlf"), "0.245\n");  // dropped before the letter
  EXPECT_EQ(printed(std::int16_t{3}, "d\n"), "3\n");
  EXPECT_EQ(printed(0.245, "%.1lf\n"), "0.2\n");
}

TEST(Print, BytesWithHh) {
  EXPECT_EQ(printed(std::int8_t{-5}, "%hhd"), "-5");
  EXPECT_EQ(printed(std::uint8_t{200}, "hhu"), "200");
  // hh on a 16-bit kind prints the value's low byte, as printf does.
  EXPECT_EQ(printed(std::int16_t{-31604}, "hhi ll"), "-116 ll");
  EXPECT_EQ(printed(std::int16_t{-31604}, "hi ll"), "-31,604 ll");
  // A literal after an 8-bit text may start with the conversion's letter.
  EXPECT_EQ(printed(std::int8_t{5}, "hdd"), "5d");
  EXPECT_EQ(printed(std::uint8_t{7}, "huu"), "7u");
}

// A literal longer than what a call gathers before it writes keeps its
// place around the number.
TEST(Print, LongLiteralsKeepTheirOrder) {
  const std::string x(1200, 'x');
  EXPECT_EQ(printed(1.5, ("lf" + x).c_str()), "1.5" + x);
  EXPECT_EQ(printed(1.5, (x + "%lf").c_str()), x + "1.500000");
  EXPECT_EQ(printed("L", 1.5, (x + "%lf" + x).c_str()),
            "L = " + x + "1.500000" + x);
}

TEST(Print, EveryKindReadsItsOwnWidth) {
  EXPECT_EQ(printed("Name", "abc", "s"), "Name = abc");
  EXPECT_EQ(printed(char{121}, "c"), "y");
  // The number's text ends at a NUL, padding and all.
  EXPECT_EQ(printed(char{0}, "%-3c|"), "|");
  // The byte after an 8-bit value must not be read.
  struct {
    std::int8_t v;
    std::int8_t next;
  } b{-5, 0x7f};
  EXPECT_EQ(printed(b, "hd"), "-5");
  struct {
    std::uint8_t v;
    std::uint8_t next;
  } u{200, 0xff};
  EXPECT_EQ(printed(u, "hu"), "200");
  // A conversion of the other sign prints as printf does, narrowed.
  EXPECT_EQ(printed(u, "hhd hu"), "-56 hu");
  EXPECT_EQ(printed(std::int16_t{-32768}, "d"), "-32,768");
  EXPECT_EQ(printed(std::uint16_t{65535}, "u"), "65,535");
  EXPECT_EQ(printed(std::int32_t{-2147483647 - 1}, "ld"), "-2,147,483,648");
  EXPECT_EQ(printed(std::uint32_t{4294967295u}, "lu"), "4,294,967,295");
}

TEST(Print, UnusableTextPrintsOnlyTheErrors) {
  EXPECT_EQ(printed("Size", 1.0, "x"), "cf ERROR\nvpr ERROR\n");
  // The kind and the conversion must agree, or nothing but the error shows.
  for (const char* conv :
       {"%sc", "%.3lf cm", "lf cm", "%d %d", "%n lf", "%*d", "%1$d", "%Lf",
        "%ls", "%lc", "%hf", "%hhhd", "%zd", "%lld", "d %", "d %%",
        "000000000000000000000000000000d"}) {  // 31 characters, with the "%"
    SCOPED_TRACE(conv);
    EXPECT_EQ(printed("Label", 1.5, conv), "vpr ERROR\n");
  }
  EXPECT_EQ(printed("Label", 1.5, "%d ft"), "vpr ERROR\n");  // a double for %d
  EXPECT_EQ(printed("Label", "text", "%d s"), "vpr ERROR\n");
  // A conversion longer than any sensible one is refused, not cut.
  EXPECT_EQ(printed("Label", std::int16_t{1},
                    ("%" + std::string(58, '0') + "d").c_str()),
            "vpr ERROR\n");
  EXPECT_EQ(printed("%n%s", 0.5, "lf"), "%n%s = 0.5");  // a label is text
  // 30 characters still fit; the zeros are flags.
  EXPECT_EQ(printed("L", std::int16_t{7}, "00000000000000000000000000000d"),
            "L = 7");
  // One rule for every reader, where a fixed text prints its value plainly
  // too: a directive of 30 characters prints and reads, one of 31 is
  // refused by the printer as by the input.
  for (std::size_t n : {30, 31}) {
    std::string fixed = "%." + std::string(n - 5, '0') + "1lf";
    SCOPED_TRACE(fixed);
    double r = 0;
    EXPECT_EQ(printed("L", 1.5, fixed.c_str()),
              n <= 30 ? "L = 1.5" : "vpr ERROR\n");
    EXPECT_EQ(svin("2.5", &r, fixed.c_str(), 0, nullptr), n <= 30 ? 1 : -1);
  }
}

TEST(Print, LOnAnIntegerTextIsItsL) {
  EXPECT_EQ(printed(std::int32_t{-7}, "Ld"), "-7");
  EXPECT_EQ(printed(std::int32_t{1234567}, "Li"), "1,234,567");
  EXPECT_EQ(printed(std::uint32_t{4294967295u}, "Lu"), "4,294,967,295");
  EXPECT_EQ(printed(std::int32_t{1234567}, "%Ld"), "1,234,567");
  EXPECT_EQ(printed(std::uint32_t{1234}, "%8Lu"), "    1,234");
  EXPECT_EQ(written([](std::FILE* out) {
              std::int32_t v;
              std::FILE* in = reading("5\n");
              fvin(in, out, "Count", &v, "Ld", 1000, "");
              std::fclose(in);
            }),
            "Count [1,000] ? ");
}

TEST(Print, ThirtyTwoBitsPrintAlikeWhateverTheWidthOfLong) {
  // A conversion of the other sign reads the value as x86-64 does, also
  // where long has 32 bits. (A u always makes the kind unsigned.)
  EXPECT_EQ(printed(std::uint32_t{4294967295u}, "%ld u"), "4,294,967,295 u");
  EXPECT_EQ(printed(std::int32_t{-1}, "%lx d"), "ffffffffffffffff d");
  EXPECT_EQ(printed(std::int32_t{-1}, "%lo d"), "1777777777777777777777 d");
  EXPECT_EQ(printed(std::int32_t{-2147483647 - 1}, "%8ld"), "-2,147,483,648");
}

TEST(Print, CommasOnlyBetweenDecimalDigits) {
  EXPECT_EQ(printed(std::int32_t{0x12345678}, "%lx d"), "12345678 d");
  EXPECT_EQ(printed(std::int32_t{0x12345678}, "%#lx d"), "0x12345678 d");
  EXPECT_EQ(printed(std::int32_t{0x12345678}, "%lX d"), "12345678 d");
  EXPECT_EQ(printed(std::int32_t{01234567}, "%lo d"), "1234567 d");
  EXPECT_EQ(printed(4096.0, "%la f"), "0x1p+12 f");
  EXPECT_EQ(printed(std::int32_t{1234567}, "%lu d"), "1,234,567 d");
}

// Each bound, and one past it: what is accepted prints whole, with its
// commas; what is not is refused.
// Each row's text comes out whole: of its size, ending as it should.
template <class Rows>
void comeswhole(const Rows& rows) {
  for (const auto& r : rows) {
    SCOPED_TRACE(r.conv);
    std::string text = printed(r.v, r.conv);
    EXPECT_EQ(text.size(), r.size);
    EXPECT_EQ(text.substr(text.size() - std::strlen(r.end)), r.end);
  }
}

TEST(Print, NothingIsCutOrOverrun) {
  struct {
    double v;
    const char* conv;
    std::size_t size;
    const char* end;
  } reals[] = {
      {1e300, "lf", 301 + 100, "540,160"},  // every digit, grouped
      {1e300, "%.400lf", 301 + 100 + 1 + 400, "0000"},
      {1e300, "%.511lf", 301 + 100 + 1 + 511, "0000"},
      {-DBL_MAX, "%.511lf", 924, "0000"},  // the longest text of all
      {0.1, "%.511lf", 513, "0000"},
      {1.5e100, "%.509le", 6, "15 E99"},
      {1.5e100, "%.511le", 6, "15 E99"},
      {1.5, "%511.511le", 6, "1.5 E0"},
  };
  comeswhole(reals);
  struct {
    std::int32_t v;
    const char* conv;
    std::size_t size;
    const char* end;
  } longs[] = {
      {2000000000, "%510ld", 513, " 2,000,000,000"},
      {2000000000, "%511ld", 514, " 2,000,000,000"},
      {1234, "%0500ld", 500 + 166, "000,001,234"},
      {1234, "%0511ld", 511 + 170, "000,001,234"},
      {3296, "%.400ld", 400 + 133, "000,003,296"},
      {-3296, "%.511ld", 512 + 170, "000,003,296"},
  };
  comeswhole(longs);
  for (const char* conv :
       {"%512ld", "%-512ld", "%.512ld", "%0512ld", "%999999999ld"})
    EXPECT_EQ(printed(std::int32_t{1}, conv), "vpr ERROR\n") << conv;
  for (const char* conv : {"%.512lf", "%512.1le", "%.99999999999999999999lf"})
    EXPECT_EQ(printed(0.5, conv), "vpr ERROR\n") << conv;
  // A text is never cut, whatever its length or width.
  std::string text(700, 'x');
  EXPECT_EQ(printed(text.c_str(), "s"), text);
  EXPECT_EQ(printed(text.c_str(), "%-511s|"), text + "|");
  EXPECT_EQ(printed(text.c_str() + 400, "%-510s|"),
            text.substr(400) + std::string(210, ' ') + "|");
  EXPECT_EQ(printed(text.c_str(), "%.3s"), "xxx");
  std::string unit(58, 'm');  // 60-character texts and longer
  EXPECT_EQ(printed(0.5, ("lf " + unit.substr(1)).c_str()),
            "0.5 " + unit.substr(1));
  unit.assign(200, 'm');
  EXPECT_EQ(printed(std::int16_t{7}, ("d " + unit).c_str()), "7 " + unit);
  EXPECT_EQ(printed(0.5, ("lf " + unit).c_str()), "0.5 " + unit);
}

}  // namespace
