#include <gtest/gtest.h>

#include <string>

#include "streams.h"
#include "valueio/kinds.h"
#include "valueio/valueio.h"

namespace {

int kind(const char* conv) {
  int k = 0;
  written([&](std::FILE* out) { k = fcf(out, conv); });
  return k;
}

// The kind that cf gives each text: its letters decide, wherever they stand.
TEST(Classify, LettersSelectKinds) {
  struct {
    const char* conv;
    int kind;
  } rows[] = {
      {"c", 0},   {"s", 1},        {"hd", 2},  {"hi", 2}, {"hu", 3},
      {"d", 4},   {"i", 4},        {"u", 5},   {"ld", 6}, {"Ld", 6},
      {"lu", 7},  {"f", 8},        {"e", 8},   {"G", 8},  {"lf", 9},
      {"Lf", 9},  {"%8.3lf", 9},   {"%hu", 3}, {"ud", 5}, {"du", 5},
      {"uf", 8},  {"%.3lf cm", 0},  // the c of cm
      {"hf", 6},                    // h lowers a real to long
      {"hld", 4},                   // h and l together undo each other
      {"D", -1},                    // capitals of c s d i u h count for nothing
      {"Hd", 4},
  };
  for (const auto& r : rows) EXPECT_EQ(kind(r.conv), r.kind) << r.conv;
}

// A letter counts wherever it stands in a long text, however the text is
// taken apart to be read: each letter that one pass looks for, at every
// place of texts up to 80 characters long, of m's, which count for nothing.
TEST(Classify, LettersCountWhereverTheyStand) {
  const double v = 1500;
  auto print = [&](const std::string& conv) {
    return written([&](std::FILE* out) { fvpr(out, "", &v, conv.c_str()); });
  };
  for (std::size_t n = 1; n <= 80; ++n)
    for (std::size_t at = 0; at < n; ++at) {
      std::string pad(n, 'm');
      auto with = [&](char c) {
        pad[at] = c;
        return pad;
      };
      for (char c : std::string("csudihlLeEfFgG")) {
        std::string conv = with(c) + "i";  // the end is read too
        ASSERT_EQ(kind(conv.c_str()), valueio::detail::kindof(conv.c_str()))
            << conv;
      }
      ASSERT_EQ(print(with('m') + "lf"), "1,500");
      ASSERT_EQ(print(with('\n') + "lf"), "1,500\n") << at;  // dropped
      ASSERT_EQ(print("lf" + with('%')), "vpr ERROR\n") << at;
      std::string e = with('e');
      ASSERT_EQ(print("%lf" + e), "1.5 E3" + e) << at;
    }
}

// Texts that select a kind but that the printer cannot use: a kind letter
// beside a literal word, two kind letters, a length letter in the literal
// text that moves the kind away from the directive's. vpr refuses them; a
// prompt shows vpr's error line in place of the default and reads its
// reply, but for a text, whose prompt shows the old text without the
// conversion.
TEST(Classify, TextsThePrinterCannotUseAreRefused) {
  const char* const texts[] = {
      "us",    "ds",   "d s",    "%us",      "%ds",   "%d s", "lu ls",
      "%lu s",  // a text
      "5d kL", "xdl",  "dl",     "d l",      "5d kl", "d kL", "5.2d kL",
      "%d kL", "%dl",  "%5d kl",              // a long
      "f h",   "f kh", "%f h",   "%5.1f kh",  // a real, lowered
  };
  for (const char* conv : texts) {
    SCOPED_TRACE(conv);
    alignas(8) char value[40] = "abc";
    bool text = kind(conv) == 1;
    ASSERT_TRUE(kind(conv) == 1 || kind(conv) == 6);
    EXPECT_EQ(written([&](std::FILE* o) { fvpr(o, "L", value, conv); }),
              "vpr ERROR\n");
    std::FILE* in = reading("7\nnext\n");
    EXPECT_EQ(
        written([&](std::FILE* o) { fvin(in, o, "L", value, conv, 2, ""); }),
        text ? "L [abc] ? " : "L [vpr ERROR\n] ? ");
    char line[8] = "";
    EXPECT_STREQ(std::fgets(line, sizeof line, in), "next\n");  // one line read
    std::fclose(in);
  }
}

TEST(Classify, TextWithoutLetterIsReported) {
  for (const char* conv : {"x", "lx", "h", "", "%"}) {
    SCOPED_TRACE(conv);
    int k = 0;
    EXPECT_EQ(written([&](std::FILE* out) { k = fcf(out, conv); }),
              "cf ERROR\n");
    EXPECT_EQ(k, -1);
  }
  EXPECT_EQ(written([](std::FILE* out) { fcf(out, "lf"); }), "");
}

}  // namespace
