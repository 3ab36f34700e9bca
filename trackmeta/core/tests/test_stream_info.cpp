// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "StreamInfo.h"

namespace {

using trackmeta::TStreamInfo;

// Whatever the last open left, the next starts from the record's reset
// state with only the path set, also when given its own path.
TEST(StreamInfo, ResetForOpenLeavesNothingOfTheLastFile) {
  TStreamInfo record{"D:\\Music\\last file with a long name.mp3", 1, 2, 3, 24, 5, 2,
                     "A title longer than a short string", "Artist", "Album", "1999", "Genre", 7, "12",
                     u"A comment longer than a short string"};
  TStreamInfo reset;
  reset.FileName = "D:\\Music\\next.mp3";
  reset.BitsPerSample = 16;
  reset.Track.assign(1, '0');
  record.ResetForOpen("D:\\Music\\next.mp3");
  EXPECT_EQ(record, reset);

  reset.FileName = record.FileName;
  record.ResetForOpen(record.FileName);
  EXPECT_EQ(record, reset);
}

}  // namespace
