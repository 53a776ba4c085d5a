/*
 * Checks that a thrown PlatformError reports the text it was constructed with through what().
 */
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

TEST(PlatformError, CarriesItsMessage) {
  try {
    throw platform::PlatformError("Unable to write to C:\\x.ini");
  } catch (const std::exception& e) {
    EXPECT_STREQ("Unable to write to C:\\x.ini", e.what());
  }
}
