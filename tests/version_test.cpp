// The version header, and the library as built, tell the project's own
// version.
#include <gtest/gtest.h>

#include <string>

#include "valueio/valueio.h"

TEST(Version, IsTheProjectsOwn) {
  EXPECT_EQ(std::to_string(VALUEIO_VERSION_MAJOR) + "." +
                std::to_string(VALUEIO_VERSION_MINOR) + "." +
                std::to_string(VALUEIO_VERSION_PATCH),
            PROJECT_VERSION);
  EXPECT_EQ(VALUEIO_VERSION, VALUEIO_VERSION_MAJOR * 10000 +
                                 VALUEIO_VERSION_MINOR * 100 +
                                 VALUEIO_VERSION_PATCH);
#if VALUEIO_VERSION < 100  // usable in the preprocessor
  FAIL();
#endif
  EXPECT_EQ(valueio_version(), VALUEIO_VERSION);  // the library's, as built
}
