#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "valueio/valueio.h"

namespace {

// The decimals that prec finds: the fewest with which the text reads back
// within 1e-9 (a float's as the same float), 10 when none do, and none for
// a value that is not finite.
TEST(Prec, FewestDecimalsThatReadBack) {
  struct {
    double v;
    const char* conv;
    int decimals;
  } doubles[] = {
      {0.245, "lf", 3},
      {0.1, "lf", 1},
      {1.0 / 3, "lf", 9},  // 0.333333333 is within 1e-9
      {1e-10, "lf", 0},    // so is 0
      {2.0, "lf", 0},
      {12345.6789, "lf", 4},
      {0.245, "le", 2},  // 2.45e-01
      {0.245, "lg", 3},  // significant digits
      {0.245, "Lf", 3},
      {0.245, "%8.1lf", 3},  // only the letter counts
      {12345.678901234, "le", 10},
      {DBL_MAX, "le", 10},  // 9 decimals overflow back
      {DBL_MAX, "lf", 0},   // all 309 digits read back exactly
      {1e70, "lf", 0},
      {INFINITY, "lf", 0},
      {-INFINITY, "le", 0},
      {NAN, "lg", 0},
  };
  for (const auto& r : doubles)
    EXPECT_EQ(prec(&r.v, r.conv), r.decimals) << r.v << " " << r.conv;

  struct {
    float v;
    const char* conv;
    int decimals;
  } floats[] = {
      {0.1f, "f", 1},  // not 9: 0.1 reads back as the float
      {1.0f / 3, "f", 8},
      {FLT_MAX, "f", 0},
      // At a power of two the gap below is half the gap above.
      {0x1p45f, "e", 7},
      {0x1p45f, "g", 8},
      {0x1p46f, "e", 7},
      {0x1p46f, "g", 8},
      {NAN, "f", 0},
  };
  for (const auto& r : floats)
    EXPECT_EQ(prec(&r.v, r.conv), r.decimals) << r.v << " " << r.conv;
}

}  // namespace
