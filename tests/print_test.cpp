#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

// What vpr prints for v behind label.
template <class T>
std::string pr(const char* label, T v, const char* conv) {
  return written([&](std::FILE* out) { fvpr(out, label, &v, conv); });
}
std::string pr(const char* label, const char* text, const char* conv) {
  return written([&](std::FILE* out) { fvpr(out, label, text, conv); });
}
template <class T>
std::string pr(T v, const char* conv) {
  return pr("", v, conv);
}

TEST(Print, LabelAndAutomaticDecimals) {
  EXPECT_EQ(pr("Diameter of first circle", 0.245, "lf"),
            "Diameter of first circle = 0.245");
  EXPECT_EQ(pr(0.245, "lf"), "0.245");
  EXPECT_EQ(pr(0.245, "Lf"), "0.245");
  EXPECT_EQ(pr(0.1f, "f"), "0.1");
  EXPECT_EQ(pr(1.0 / 3, "lf"), "0.333333333");
  EXPECT_EQ(pr(1e-10, "lf"), "0");
  EXPECT_EQ(pr(-2.5, "lf"), "-2.5");
  EXPECT_EQ(pr(0.245, "lg"), "0.245");
  EXPECT_EQ(pr(0.5, "xyzlf"), "0.5");  // what stands before the letter goes
}

TEST(Print, CallersOwnFormat) {
  EXPECT_EQ(pr(0.245, "%8.3lf"), "   0.245");
  EXPECT_EQ(pr(std::uint8_t{200}, "%hu"), "200");
  EXPECT_EQ(pr(std::int32_t{-7}, "%08ld"), "-0,000,007");
  EXPECT_EQ(pr(std::int16_t{42}, "%5d%%"), "   42%");
  EXPECT_EQ(pr(char{42}, "d cm"), "42 cm");  // the c of cm makes it a char
  EXPECT_EQ(pr(std::int16_t{42}, "5d"), "   42");  // "%" and the text
  EXPECT_EQ(pr(0.5, "%% %lf"), "% 0.500000");
}

TEST(Print, LineEnds) {
  EXPECT_EQ(pr(0.245, "lf\n"), "0.245\n");
  EXPECT_EQ(pr(0.245, "\nlf"), "0.245\n");  // dropped before the letter
  EXPECT_EQ(pr(std::int16_t{3}, "d\n"), "3\n");
  EXPECT_EQ(pr(0.245, "%.1lf\n"), "0.2\n");
}

TEST(Print, EveryKindReadsItsOwnWidth) {
  EXPECT_EQ(pr("Name", "abc", "s"), "Name = abc");
  EXPECT_EQ(pr(char{121}, "c"), "y");
  // The byte after an 8-bit value must not be read.
  struct {
    std::int8_t v;
    std::int8_t next;
  } b{-5, 0x7f};
  EXPECT_EQ(pr(b, "hd"), "-5");
  struct {
    std::uint8_t v;
    std::uint8_t next;
  } u{200, 0xff};
  EXPECT_EQ(pr(u, "hu"), "200");
  EXPECT_EQ(pr(std::int16_t{-32768}, "d"), "-32,768");
  EXPECT_EQ(pr(std::uint16_t{65535}, "u"), "65,535");
  EXPECT_EQ(pr(std::int32_t{-2147483647 - 1}, "ld"), "-2,147,483,648");
  EXPECT_EQ(pr(std::uint32_t{4294967295u}, "lu"), "4,294,967,295");
}

TEST(Print, UnusableTextPrintsOnlyTheErrors) {
  EXPECT_EQ(pr("Size", 1.0, "x"), "cf ERROR\nvpr ERROR\n");
  // The kind and the conversion must agree, or nothing but the error shows.
  for (const char* conv :
       {"%sc", "%.3lf cm", "lf cm", "%d %d", "%n lf", "%*d", "%1$d", "%Lf",
        "%ls", "%lc", "%hf", "%hhhd", "%zd", "%lld"}) {
    SCOPED_TRACE(conv);
    EXPECT_EQ(pr("Label", 1.5, conv), "vpr ERROR\n");
  }
  EXPECT_EQ(pr("Label", 1.5, "%d ft"), "vpr ERROR\n");  // a double for %d
  EXPECT_EQ(pr("Label", std::int32_t{1}, "Ld"), "vpr ERROR\n");
  EXPECT_EQ(pr("Label", "text", "%d s"), "vpr ERROR\n");
  // A conversion longer than any sensible one is refused, not cut.
  EXPECT_EQ(
      pr("Label", std::int16_t{1}, ("%" + std::string(58, '0') + "d").c_str()),
      "vpr ERROR\n");
  EXPECT_EQ(pr("%n%s", 0.5, "lf"), "%n%s = 0.5");  // a label is text
}

TEST(Print, NothingIsCutOrOverrun) {
  EXPECT_EQ(pr(1e300, "lf").size(), 301u + 100);  // every digit, grouped
  std::string wide = pr(std::int16_t{1}, "%511d");
  EXPECT_EQ(wide.size(), 511u);
  EXPECT_EQ(pr(1.0 / 3, "%.509lf").size(), 511u);  // cut, not overrun
  // Past what the text can hold, a width or precision is refused: printf
  // would spend time and memory on all of it.
  EXPECT_EQ(pr(std::int16_t{1}, "%512d"), "vpr ERROR\n");
  EXPECT_EQ(pr(std::int16_t{1}, "%999999999d"), "vpr ERROR\n");
  EXPECT_EQ(pr(0.5, "%.99999999999999999999lf"), "vpr ERROR\n");
  std::string text(1000, 'x');
  EXPECT_EQ(pr(text.c_str(), "s"), std::string(511, 'x'));
  std::string unit(58, 'm');  // 60-character texts and longer
  EXPECT_EQ(pr(0.5, ("lf " + unit.substr(1)).c_str()), "0.5 " + unit.substr(1));
  unit.assign(200, 'm');
  EXPECT_EQ(pr(std::int16_t{7}, ("d " + unit).c_str()), "7 " + unit);
  EXPECT_EQ(pr(0.5, ("lf " + unit).c_str()), "0.5 " + unit);
}

}  // namespace
