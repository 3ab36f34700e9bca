// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks on the library's current-track record, for the tests that load the
// library.
#include <gtest/gtest.h>

#include "trackmeta/testsupport/TrackMetaLibrary.h"

namespace trackmeta::testing {

// Every getter at the value an open starts from: empty texts, numbers 0 and
// the track as `track` ("0" after an open; "" before the first one).
inline void ExpectResetRecord(TrackMetaLibrary& lib, const char* track = "0") {
  EXPECT_STREQ(lib.GetMusic_Title(), "");
  EXPECT_STREQ(lib.GetMusic_Artist(), "");
  EXPECT_STREQ(lib.GetMusic_Album(), "");
  EXPECT_STREQ(lib.GetMusic_Track(), track);
  EXPECT_EQ(lib.GetMusic_Duration(), 0);
  EXPECT_EQ(lib.GetMusic_BitRate(), 0);
  EXPECT_EQ(lib.GetMusic_SampleRate(), 0);
  EXPECT_EQ(lib.GetMusic_Channels(), 0);
}

}  // namespace trackmeta::testing
