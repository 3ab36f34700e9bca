/*
 * Compares the getters with nonfatal EXPECT checks, so one call reports each field that kept a
 * value from an earlier file.
 */
#include "WmaLibraryChecks.h"

#include <gtest/gtest.h>

namespace wmatest {

void ExpectResetRecord(trackmeta::testing::TrackMetaLibrary& lib) {
  EXPECT_STREQ(lib.GetMusic_Title(), "");
  EXPECT_STREQ(lib.GetMusic_Artist(), "");
  EXPECT_STREQ(lib.GetMusic_Album(), "");
  EXPECT_STREQ(lib.GetMusic_Track(), "0");
  EXPECT_EQ(lib.GetMusic_Duration(), 0);
  EXPECT_EQ(lib.GetMusic_BitRate(), 0);
  EXPECT_EQ(lib.GetMusic_SampleRate(), 0);
  EXPECT_EQ(lib.GetMusic_Channels(), 0);
}

}  // namespace wmatest
