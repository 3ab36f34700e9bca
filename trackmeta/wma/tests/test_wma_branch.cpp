// SPDX-License-Identifier: GPL-3.0-or-later
// Opening WMA files through libTrackMeta.so loaded with dlopen, with the
// runtime beside it: properties from the stream properties and the runtime,
// tags in any attribute letter case, and files the runtime cannot read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "trackmeta/testsupport/RecordChecks.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/WmaFixtures.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace {

using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;


class WmaLibraryTest : public ::testing::Test {
 protected:
  TrackMetaLibrary& lib = TrackMetaLibrary::Shared();
  TrackMetaSession session_{lib};
  testsupport::TempDir dir_;
};

struct OpenCase {
  const char* fixture;
  const char* title;  // GBK
  const char* artist;
  const char* album;
  const char* track;
  int32_t sampleRate;
  int32_t channels;
  friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.fixture; }
};

class WmaOpenTest : public WmaLibraryTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(WmaOpenTest, ReadsPropertiesAndTags) {
  const OpenCase& c = GetParam();
  const auto path = testsupport::wma::Fixture(c.fixture);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), c.title);
  EXPECT_STREQ(lib.GetMusic_Artist(), c.artist);
  EXPECT_STREQ(lib.GetMusic_Album(), c.album);
  EXPECT_STREQ(lib.GetMusic_Track(), c.track);
  EXPECT_EQ(lib.GetMusic_SampleRate(), c.sampleRate);
  EXPECT_EQ(lib.GetMusic_Channels(), c.channels);
  EXPECT_EQ(lib.GetMusic_BitRate(), static_cast<int32_t>(testsupport::ProbeNumber(path, "stream=bit_rate").value_or(0) / 1000));
  EXPECT_NEAR(lib.GetMusic_Duration(), testsupport::ProbeNumber(path, "format=duration").value_or(0) * 1000, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WmaOpenTest,
    ::testing::Values(
        OpenCase{"wmav1_mono_22050.wma", "Mono Title", "Mono Artist", "Mono Album", "3", 22050, 1},
        OpenCase{"wmav2_stereo_44100.wma", "Stereo Title", "Stereo Artist", "Stereo Album", "12", 44100, 2},
        // 歌曲标题 and 歌手 in GBK.
        OpenCase{"lyrics.wma", "\xB8\xE8\xC7\xFA\xB1\xEA\xCC\xE2", "\xB8\xE8\xCA\xD6", "Lyrics Album", "5", 44100, 2},
        // Names such as "wm/albumtitle", and "wm/tracknumber" holding the number 7.
        OpenCase{"lowercase_numeric_track.wma", "Lower Case Title", "Lower Case Artist", "Lower Case Album", "7",
                 22050, 1}),
    [](const auto& info) {
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

// Beyond 2^32 hundred-nanosecond units (7 min 9.5 s) the duration must not
// lose its high half.
TEST_F(WmaLibraryTest, LongFileHasItsWholeDuration) {
  const auto path = dir_.Path() / "long.wma";
  testsupport::wma::MakeSilentWma(path, 440);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_NEAR(lib.GetMusic_Duration(), 440000, 100);
  EXPECT_STREQ(lib.GetMusic_Title(), "Long");
  EXPECT_EQ(lib.GetMusic_SampleRate(), 8000);
}

// A file the runtime cannot read is not a WMA file without tags, and the
// previous file's values do not linger.
TEST_F(WmaLibraryTest, FileTheRuntimeCannotReadAnswersFalse) {
  testsupport::TempDir dir;
  const std::string empty = dir.File("empty.wma");
  std::filesystem::copy_file(testsupport::wma::Fixture("wmav1_mono_22050.wma"), dir.File("cut.wma"));
  std::filesystem::resize_file(dir.File("cut.wma"), 20);
  { std::ofstream{empty}; }
  for (const std::string& path : {testsupport::wma::Fixture("mp3_named.wma").string(), dir.File("missing.wma"), empty,
                                 dir.File("cut.wma")}) {
    ASSERT_TRUE(lib.OpenMusicFile(testsupport::wma::Fixture("wmav2_stereo_44100.wma").c_str()));
    EXPECT_FALSE(lib.OpenMusicFile(path.c_str())) << path;
    trackmeta::testing::ExpectResetRecord(lib);
  }
}

}  // namespace
