// SPDX-License-Identifier: GPL-3.0-or-later
// Opening Ogg Vorbis files through libTrackMeta.so loaded with dlopen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "OggTestFile.h"
#include "OggVorbis.h"
#include "trackmeta/testsupport/RecordChecks.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;
using trackmeta::ogg::testing::Gbk;
using trackmeta::ogg::testing::Bytes;

namespace {

// `lib` is declared first because the session is built from it and has to be destroyed before it.
// Each test gets a fresh pair.
class OggLibraryTest : public ::testing::Test {
 protected:
  TrackMetaLibrary lib;
  TrackMetaSession session{lib};
};

struct FixtureCase {
  std::string file;
  int sampleRate;
  int channels;
  // Googletest calls this to show a parameter, so a failure names the file instead of dumping the
  // object's bytes.
  friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }
};

class OggFixtureTest : public OggLibraryTest, public ::testing::WithParamInterface<FixtureCase> {};

// Length and average bit rate as ffprobe measures them; the bit rate counts
// the Ogg stream only, not an ID3v2 tag (as mutagen sizes it) before it.
TEST_P(OggFixtureTest, PropertiesAgreeWithFfprobe) {
  const FixtureCase& c = GetParam();
  const std::string path = trackmeta::ogg::testing::DataFile(c.file);
  // A failed probe becomes 0 and stops the test at the next line, before anything is divided by
  // it.
  const double seconds = testsupport::ProbeNumber(path, "format=duration").value_or(0);
  ASSERT_GT(seconds, 0);
  const auto id3 = testsupport::ReadId3WithMutagen(path);
  const double streamBytes =
      static_cast<double>(std::filesystem::file_size(path)) - static_cast<double>(id3 ? id3->size : 0);

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_SampleRate(), c.sampleRate);
  EXPECT_EQ(lib.GetMusic_Channels(), c.channels);
  // The seconds from ffprobe become milliseconds here and go into kbit/s below; the tolerance of 1
  // leaves room for rounding.
  EXPECT_NEAR(lib.GetMusic_Duration(), seconds * 1000.0, 1.0);
  EXPECT_NEAR(lib.GetMusic_BitRate(), streamBytes * 8 / seconds / 1000, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OggFixtureTest,
                         ::testing::Values(FixtureCase{"mono_22050_q0.ogg", 22050, 1},
                                           FixtureCase{"stereo_44100_q3.ogg", 44100, 2},
                                           FixtureCase{"stereo_48000_q8.ogg", 48000, 2},
                                           FixtureCase{"chinese_tags.ogg", 44100, 2},
                                           FixtureCase{"performer.ogg", 22050, 2},
                                           FixtureCase{"two_titles.ogg", 22050, 1},
                                           FixtureCase{"long_and_foreign.ogg", 22050, 1},
                                           FixtureCase{"id3v2_prefixed.ogg", 44100, 2}),
                         [](const auto& info) {
                           // Googletest accepts only letters, digits and underscores in these
                           // names and wants each one unique, so the part of a new fixture's file
                           // name before its first dot has to meet both.
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           return name;
                         });

// The files are opened one after another in one session, so a value left over from the previous
// file would show: the second has no artist or album, right after one that has both. Texts are
// compared as ANSI bytes, and the track as text, with "0" for none.
TEST_F(OggLibraryTest, TagsOfTheFixtures) {
  struct Case {
    std::string file, title, artist, album, track;
  };
  const Case cases[] = {
      {"stereo_44100_q3.ogg", "Sine Tone", "Test Artist", "Test Album", "7"},
      {"stereo_48000_q8.ogg", "High Quality", "", "", "3"},
      {"chinese_tags.ogg", Gbk("夜曲"), Gbk("周杰伦"), Gbk("十一月的萧邦"), "3"},
      {"performer.ogg", "Performed", "Some Band", "", "0"},  // PERFORMER stands in for an empty ARTIST
      {"two_titles.ogg", "Second", "", "", "44"},            // the second TITLE wins; 300 keeps 8 bits
      {"id3v2_prefixed.ogg", "Sine Tone", "Test Artist", "Test Album", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(lib.OpenMusicFile(trackmeta::ogg::testing::DataFile(c.file).c_str()));
    EXPECT_EQ(lib.GetMusic_Title(), c.title);
    EXPECT_EQ(lib.GetMusic_Artist(), c.artist);
    EXPECT_EQ(lib.GetMusic_Album(), c.album);
    EXPECT_EQ(lib.GetMusic_Track(), c.track);
  }
}

TEST_F(OggLibraryTest, Id3v2PrefixIsLeftOutOfTheBitRate) {
  trackmeta::TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(trackmeta::ogg::testing::DataFile("id3v2_prefixed.ogg")));
  EXPECT_EQ(ogg.ID3v2Size(), 2048u);

  ASSERT_TRUE(lib.OpenMusicFile(trackmeta::ogg::testing::DataFile("stereo_44100_q3.ogg").c_str()));
  // Copied out now, because the second open replaces what the getters report. Counting the tag
  // would add 2048 * 8 = 16,384 bits to the stream.
  const int plainBitRate = lib.GetMusic_BitRate();
  const int plainDuration = lib.GetMusic_Duration();
  ASSERT_TRUE(lib.OpenMusicFile(trackmeta::ogg::testing::DataFile("id3v2_prefixed.ogg").c_str()));
  EXPECT_EQ(lib.GetMusic_BitRate(), plainBitRate);
  EXPECT_EQ(lib.GetMusic_Duration(), plainDuration);
}

TEST_F(OggLibraryTest, TitleFallsBackToTheFileName) {
  testsupport::TempDir dir;
  const struct {
    std::string nativeName, ansiName;
  } names[] = {{"untitled.ogg", "untitled.ogg"}, {"无题.ogg", Gbk("无题.ogg")}};
  for (const auto& n : names) {
    std::filesystem::copy_file(trackmeta::ogg::testing::DataFile("mono_22050_q0.ogg"), dir.Path() / n.nativeName);
    // The file is created under its UTF-8 name but asked for in GBK, so the library has to convert
    // the path to find it. The folder part is passed unconverted and has to be plain ASCII to read
    // the same in both. The expected title is the ANSI name with its extension.
    const std::string ansiPath = dir.Path().string() + "/" + n.ansiName;
    ASSERT_TRUE(lib.OpenMusicFile(ansiPath.c_str())) << n.nativeName;
    EXPECT_EQ(lib.GetMusic_Title(), n.ansiName);
  }
}

// 8,820,000 samples at 44,100 Hz last 200 s, and 4,000,000 * 8 / 200 / 1000 is 160. The layout's
// nominal rate is 128 kbit/s, so reporting that instead of the average would fail here.
TEST_F(OggLibraryTest, FourMillionBytesOf200SecondsGive160KbitPerSecond) {
  testsupport::TempDir dir;
  const std::string path = dir.File("example.ogg");
  testsupport::WriteFileBytes(path, trackmeta::ogg::testing::BuildStream(trackmeta::ogg::testing::StreamLayout{}, 4'000'000, 8'820'000));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Duration(), 200'000);
  EXPECT_EQ(lib.GetMusic_BitRate(), 160);
  EXPECT_EQ(lib.GetMusic_SampleRate(), 44100);
  EXPECT_EQ(lib.GetMusic_Channels(), 2);
}

TEST_F(OggLibraryTest, FilesThatAreNotOggVorbisGiveFalseAndResetFields) {
  testsupport::TempDir dir;
  const std::string notOgg = dir.File("not.ogg");
  testsupport::WriteFileBytes(notOgg, std::string(5000, 'x'));
  const std::string tooShort = dir.File("short.ogg");
  // Valid headers but no audio: 0.1 s or less is not a valid file.
  testsupport::WriteFileBytes(tooShort, trackmeta::ogg::testing::BuildStream(trackmeta::ogg::testing::StreamLayout{}, 0, 0));
  for (const auto& path : {notOgg, tooShort}) {
    SCOPED_TRACE(path);
    // A good file goes first so that the record holds values to lose; in a fresh session the reset
    // check could pass without any reset.
    ASSERT_TRUE(lib.OpenMusicFile(trackmeta::ogg::testing::DataFile("stereo_44100_q3.ogg").c_str()));
    EXPECT_FALSE(lib.OpenMusicFile(path.c_str()));
    trackmeta::testing::ExpectResetRecord(lib);
  }
}

TEST_F(OggLibraryTest, AFileThatCannotBeOpenedEndsTheCallWithAnError) {
  testsupport::TempDir dir;
  const std::string missing = dir.File("missing.ogg");
  // An absent file raises an error, while the unsuitable content in the test above just returns
  // false. Only the file name is matched, so the rest of the message may change.
  EXPECT_THAT(lib.RaisedBy(lib.OpenMusicFile, missing.c_str()), ::testing::HasSubstr("missing.ogg"));
}

}  // namespace
