// SPDX-License-Identifier: GPL-3.0-or-later
// The tags a converted copy should carry, read from each kind of source.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "infra/testsupport/ConvertFixtures.h"
#include "infra/convert/SourceTags.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::convert {

// Makes small audio files with known tags, reads them back and compares the title, artist, album
// and track number. A file that can be read but has no tags must give empty values, while
// something that is not readable audio must give no value at all. This printer lets a failed
// comparison show the four fields; it stands outside the unnamed namespace, beside the type, so
// that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const SourceTags& tags, std::ostream* out) {
  *out << "{" << tags.title << " | " << tags.artist << " | " << tags.album << " | " << tags.track << "}";
}

namespace {

struct TaggedCase {
  const char* label;
  const char* name;
  const char* encoding;
};

// Two cases share a file name, which is harmless as each test has its own folder. AIFF needs the
// extra option because ffmpeg writes ID3 tags there only when asked.
constexpr TaggedCase kTagged[] = {
    {"Flac", "a.flac", "-c:a flac"},
    {"M4aAac", "a.m4a", "-c:a aac"},
    {"M4aAlac", "a.m4a", "-c:a alac"},
    {"Opus", "a.opus", "-c:a libopus"},
    {"OggFlac", "a.oga", "-c:a flac"},
    {"WavPack", "a.wv", "-c:a wavpack"},
    {"Wav", "a.wav", ""},
    {"Aiff", "a.aiff", "-write_id3v2 1"},
};

void PrintTo(const TaggedCase& tagged, std::ostream* out) { *out << tagged.label; }

class ReadsTags : public ::testing::TestWithParam<TaggedCase> {};

TEST_P(ReadsTags, AsUtf8AndATrackNumber) {
  const testsupport::TempDir dir;
  // The track is written as "7/12", number and total; only the 7 is to be read.
  const testing::FixtureTags written{"雨の日 Rain", "Ærøskøbing Band", "Älbum 专辑", "7/12"};
  const auto file = testing::MakeAudioFile(dir.Path(), GetParam().name, GetParam().encoding, 0.5, written);
  EXPECT_EQ(ReadSourceTags(file), (SourceTags{"雨の日 Rain", "Ærøskøbing Band", "Älbum 专辑", 7}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadsTags, ::testing::ValuesIn(kTagged),
                         [](const auto& info) { return std::string(info.param.label); });

// Windows programs write a WAV file's RIFF INFO in their code page (GBK on
// the systems the player is sold for); ffmpeg writes UTF-8.
TEST(SourceTags, RiffInfoInGbkOrUtf8ReadsAsItsText) {
  const testsupport::TempDir dir;
  // The first three values are GBK, two bytes to a character, and are not valid UTF-8.
  const auto gbk = testing::MakeWavWithInfo(dir.Path(), "gbk.wav",
                                            {{"INAM", "\xD4\xC2\xB9\xE2"}, {"IART", "\xB8\xE8\xCA\xD6"},
                                             {"IPRD", "\xD7\xA8\xBC\xAD"}, {"IPRT", "4"}});
  EXPECT_EQ(ReadSourceTags(gbk), (SourceTags{"月光", "歌手", "专辑", 4}));
  const auto utf8 = testing::MakeWavWithInfo(dir.Path(), "utf8.wav", {{"INAM", "Ærø 月光"}, {"IART", "Band"}});
  // Absent fields read as an empty string and track 0.
  EXPECT_EQ(ReadSourceTags(utf8), (SourceTags{"Ærø 月光", "Band", "", 0}));
}

TEST(SourceTags, UntaggedFileGivesEmptyValues) {
  const testsupport::TempDir dir;
  const auto file = testing::MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", 0.5);
  EXPECT_EQ(ReadSourceTags(file), SourceTags{});
}

TEST(SourceTags, NothingForWhatIsNotAReadableFile) {
  const testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "garbage.flac", std::string(5000, 'x'));
  // Nothing ever writes to this pipe, so a reader that opened it in blocking mode would hang here.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe.flac").c_str(), 0600), 0);
  for (const char* name : {"garbage.flac", "pipe.flac", "missing.flac"}) {
    EXPECT_EQ(ReadSourceTags(dir.Path() / name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace decklist::infra::convert
