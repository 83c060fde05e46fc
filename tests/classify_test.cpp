#include <gtest/gtest.h>

#include "streams.h"
#include "valueio/valueio.h"

namespace {

int kind(const char* conv) {
  int k = 0;
  written([&](std::FILE* out) { k = fcf(out, conv); });
  return k;
}

TEST(Classify, LettersSelectKinds) {
  EXPECT_EQ(kind("c"), 0);
  EXPECT_EQ(kind("s"), 1);
  EXPECT_EQ(kind("hd"), 2);
  EXPECT_EQ(kind("hi"), 2);
  EXPECT_EQ(kind("hu"), 3);
  EXPECT_EQ(kind("d"), 4);
  EXPECT_EQ(kind("i"), 4);
  EXPECT_EQ(kind("u"), 5);
  EXPECT_EQ(kind("ld"), 6);
  EXPECT_EQ(kind("Ld"), 6);
  EXPECT_EQ(kind("lu"), 7);
  EXPECT_EQ(kind("f"), 8);
  EXPECT_EQ(kind("e"), 8);
  EXPECT_EQ(kind("G"), 8);
  EXPECT_EQ(kind("lf"), 9);
  EXPECT_EQ(kind("Lf"), 9);
  EXPECT_EQ(kind("%8.3lf"), 9);
  EXPECT_EQ(kind("%hu"), 3);
}

TEST(Classify, LettersCountWherever) {
  EXPECT_EQ(kind("ud"), 5);
  EXPECT_EQ(kind("du"), 5);
  EXPECT_EQ(kind("uf"), 8);
  EXPECT_EQ(kind("%.3lf cm"), 0);  // the c of cm
  EXPECT_EQ(kind("hf"), 6);        // h lowers a real to long
  EXPECT_EQ(kind("hld"), 4);       // h and l together undo each other
  EXPECT_EQ(kind("D"), -1);        // capitals of c s d i u h count for nothing
  EXPECT_EQ(kind("Hd"), 4);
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
