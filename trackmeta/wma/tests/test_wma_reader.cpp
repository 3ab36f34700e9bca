// SPDX-License-Identifier: GPL-3.0-or-later
// Saving WMA tags through libTrackMeta.so loaded with dlopen, on copies of
// the fixtures, checked with ffprobe and ffmpeg as independent readers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "trackmeta/TrackMeta.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/WmaFixtures.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using testsupport::ReadFileBytes;
using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;

// 新标题 in GBK and in UTF-8.
const std::string kGbkTitle = "\xD0\xC2\xB1\xEA\xCC\xE2";
const std::string kUtf8Title = "\xE6\x96\xB0\xE6\xA0\x87\xE9\xA2\x98";


// ASCII text as UTF-16 little-endian bytes.
std::string Utf16Bytes(const std::string& text) {
  std::string out;
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class WmaSaveTest : public ::testing::Test {
 protected:
  std::string Copy(const std::string& fixture) { return testsupport::wma::CopyFixture(dir_, fixture); }

  TrackMetaLibrary& lib = TrackMetaLibrary::Shared();
  TrackMetaSession session_{lib};
  testsupport::TempDir dir_;
};

class WmaEditRoundTripTest : public WmaSaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WmaEditRoundTripTest, ChangedTagsComeBack) {
  const std::string path = Copy(GetParam());
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title(kGbkTitle.c_str());
  lib.SetMusic_Artist("New Artist");
  lib.SetMusic_Album("New Album");
  lib.SetMusic_Track("21");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const auto tags = testsupport::ProbeTags(path);
  EXPECT_EQ(tags.at("title"), kUtf8Title);
  EXPECT_EQ(tags.at("artist"), "New Artist");
  EXPECT_EQ(tags.at("album"), "New Album");
  EXPECT_EQ(tags.at("track"), "21");
  EXPECT_TRUE(testsupport::AudioDecodes(path));

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Title(), kGbkTitle);
  EXPECT_STREQ(lib.GetMusic_Artist(), "New Artist");
  EXPECT_STREQ(lib.GetMusic_Album(), "New Album");
  EXPECT_STREQ(lib.GetMusic_Track(), "21");
  EXPECT_GT(lib.GetMusic_SampleRate(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WmaEditRoundTripTest,
                         ::testing::Values("wmav1_mono_22050.wma", "wmav2_stereo_44100.wma", "lyrics.wma",
                                           "lowercase_numeric_track.wma"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(WmaSaveTest, EmptiedTitleRemovesTheTitleAttribute) {
  const std::string path = Copy("wmav2_stereo_44100.wma");
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title("");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const auto tags = testsupport::ProbeTags(path);
  EXPECT_EQ(tags.count("title"), 0u);
  EXPECT_EQ(tags.at("artist"), "Stereo Artist");
  EXPECT_EQ(ReadFileBytes(path).find(Utf16Bytes("Stereo Title")), std::string::npos);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "");
}

// The attributes the program does not edit are written back as read.
TEST_F(WmaSaveTest, LyricsAndOtherUneditedTagsSurviveASave) {
  const std::string path = Copy("lyrics.wma");
  const auto before = testsupport::ProbeTags(path);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Artist("Another Singer");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const auto after = testsupport::ProbeTags(path);
  EXPECT_EQ(after.at("artist"), "Another Singer");
  for (const char* key : {"wm_lyrics", "wm_year", "genre", "comment", "title", "album", "track"}) {
    ASSERT_EQ(before.count(key), 1u) << key;
    EXPECT_EQ(after.count(key) == 1 ? after.at(key) : "<missing>", before.at(key)) << key;
  }
  EXPECT_TRUE(testsupport::AudioDecodes(path));
}

// A track number stored as a number stays one through a save that does not
// change it; changed, it is written as the string the player reads, under
// the name it had, and no second track number is added.
TEST_F(WmaSaveTest, NumericTrackNumberStaysANumberUntilChanged) {
  const std::string path = Copy("lowercase_numeric_track.wma");
  const std::string name = Utf16Bytes(std::string("wm/tracknumber", 15));
  // Descriptor after the name: data type, value length, value.
  auto descriptor = [&](const std::string& bytes) {
    const size_t at = bytes.find(name);
    EXPECT_EQ(LowerCase(bytes).find(name, at + 1), std::string::npos);
    return at == std::string::npos ? std::string("<missing>") : bytes.substr(at + name.size(), 8);
  };
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title("Changed");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(descriptor(ReadFileBytes(path)), std::string("\3\0\4\0\7\0\0\0", 8));  // DWORD 7

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Track("8");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(descriptor(ReadFileBytes(path)), std::string("\0\0\4\0" "8\0\0\0", 8));  // string "8"
  EXPECT_EQ(testsupport::ProbeTag(path, "track"), "8");
}

// A name may hold several values (mutagen keeps all but the first in the
// metadata library). The open shows the last; a save replaces that one and
// keeps the others, so the edit reads back, and emptying the field removes
// every value.
struct RepeatedCase {
  const char* attribute;
  const char* (*TrackMetaLibrary::*get)();
  void (*TrackMetaLibrary::*set)(const char*);
  std::string first, second, edited;  // edited: ASCII or GBK
  std::string editedLiteral;          // as mutagen shows it
  friend void PrintTo(const RepeatedCase& c, std::ostream* os) { *os << c.attribute; }
};

class WmaRepeatedAttributeTest : public WmaSaveTest, public ::testing::WithParamInterface<RepeatedCase> {};

TEST_P(WmaRepeatedAttributeTest, TheValueShownIsTheOneReplaced) {
  const RepeatedCase& c = GetParam();
  const std::string path = dir_.File("repeated.wma");
  ASSERT_TRUE(testsupport::wma::CopyWithValues(testsupport::wma::Fixture("wmav2_stereo_44100.wma"),
                                                      path, c.attribute, {c.first, c.second}));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ((lib.*c.get)(), c.second);
  (lib.*c.set)(c.edited.c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ((lib.*c.get)(), c.edited);
  std::vector<std::string> expected{"'" + c.first + "'", c.editedLiteral};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testsupport::wma::MutagenValues(path, c.attribute), expected);
  EXPECT_TRUE(testsupport::AudioDecodes(path));

  (lib.*c.set)("");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ((lib.*c.get)(), "");
  EXPECT_EQ(testsupport::wma::MutagenValues(path, c.attribute), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, WmaRepeatedAttributeTest,
    ::testing::Values(
        RepeatedCase{"Author", &TrackMetaLibrary::GetMusic_Artist, &TrackMetaLibrary::SetMusic_Artist, "First",
                     "Second", kGbkTitle, "'" + kUtf8Title + "'"},
        RepeatedCase{"Title", &TrackMetaLibrary::GetMusic_Title, &TrackMetaLibrary::SetMusic_Title, "First",
                     "Second", "Edited", "'Edited'"},
        RepeatedCase{"WM/AlbumTitle", &TrackMetaLibrary::GetMusic_Album, &TrackMetaLibrary::SetMusic_Album,
                     "First", "Second", "Edited", "'Edited'"},
        RepeatedCase{"WM/TrackNumber", &TrackMetaLibrary::GetMusic_Track, &TrackMetaLibrary::SetMusic_Track, "3",
                     "4", "21", "'21'"}),
    [](const auto& info) {
      std::string name = info.param.attribute;
      name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
      return name;
    });

// Paths are GBK text; the runtime gets them as UTF-16 and finds the file
// under its UTF-8 name.
TEST_F(WmaSaveTest, FileWithAChineseNameIsReadAndWritten) {
  const std::string utf8Path = dir_.File("\xE6\xAD\x8C\xE6\x9B\xB2.wma");  // 歌曲.wma
  std::filesystem::copy_file(testsupport::wma::Fixture("wmav1_mono_22050.wma"), utf8Path);
  const std::string gbkPath = dir_.File("\xB8\xE8\xC7\xFA.wma");
  ASSERT_TRUE(lib.OpenMusicFile(gbkPath.c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "Mono Title");
  EXPECT_EQ(lib.GetMusic_SampleRate(), 22050);
  lib.SetMusic_Title("Renamed");
  ASSERT_TRUE(lib.SaveMusicFile(gbkPath.c_str()));
  EXPECT_EQ(testsupport::ProbeTag(utf8Path, "title"), "Renamed");
}

// A save that could not write answers false, says why and leaves the file
// as it was.
TEST_F(WmaSaveTest, SaveThatCannotWriteAnswersFalse) {
  const std::string readOnly = Copy("wmav1_mono_22050.wma");
  const std::string before = ReadFileBytes(readOnly);
  ASSERT_TRUE(lib.OpenMusicFile(readOnly.c_str()));
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  lib.SetMusic_Title("Not Written");
  EXPECT_FALSE(lib.SaveMusicFile(readOnly.c_str()));
  EXPECT_EQ(std::string(lib.GetMusic_LastError()), TRACKMETA_SAVE_READ_ONLY ": " + readOnly);
  EXPECT_EQ(ReadFileBytes(readOnly), before);

  const std::string gone = Copy("wmav2_stereo_44100.wma");
  ASSERT_TRUE(lib.OpenMusicFile(gone.c_str()));
  std::filesystem::remove(gone);
  lib.SetMusic_Title("Not Written");
  EXPECT_FALSE(lib.SaveMusicFile(gone.c_str()));
  EXPECT_EQ(std::string(lib.GetMusic_LastError()), TRACKMETA_SAVE_GONE ": " + gone);
  EXPECT_FALSE(std::filesystem::exists(gone));
}

// The file keeps the title in a field of 16-bit length: a title of 32,767
// characters or more does not fit it, and the save refuses rather than
// wrap it over the other fields. One less is written whole.
TEST_F(WmaSaveTest, ATitleTooLongForItsFieldIsRefusedAndTouchesNothing) {
  for (const size_t length : {size_t{32766}, size_t{32767}, size_t{33000}}) {
    SCOPED_TRACE(length);
    std::filesystem::remove(dir_.File("wmav2_stereo_44100.wma"));
    const std::string path = Copy("wmav2_stereo_44100.wma");
    const std::string before = ReadFileBytes(path);
    const std::string title(length, 'B');
    ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
    lib.SetMusic_Title(title.c_str());
    lib.SetMusic_Artist("Artist");
    const bool fits = length < 32767;
    EXPECT_EQ(lib.SaveMusicFile(path.c_str()), fits);
    const auto tags = testsupport::ProbeTags(path);
    if (fits) {
      EXPECT_STREQ(lib.GetMusic_LastError(), "");
      EXPECT_TRUE(tags.count("title") && tags.at("title") == title);
      EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Artist");
    } else {
      EXPECT_EQ(std::string(lib.GetMusic_LastError()), TRACKMETA_SAVE_TOO_LONG ": " + path);
      EXPECT_TRUE(ReadFileBytes(path) == before);
      EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Stereo Artist");
    }
  }
}

}  // namespace

namespace {

// The ASF header object's 64-bit size, and the File Properties object's
// 64-bit file size, by their offsets in the file.
constexpr size_t kHeaderSizeOffset = 16;
const std::string kFilePropertiesGuid = "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65";

uint64_t U64At(const std::string& bytes, size_t offset) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes.at(offset + i));
  return value;
}

TEST_F(WmaSaveTest, AGrownHeaderLeavesEverySizeInTheHeaderMatchingTheFile) {
  const std::string path = Copy("wmav2_stereo_44100.wma");
  const std::string before = ReadFileBytes(path);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Album(std::string(3000, 'a').c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const std::string after = ReadFileBytes(path);
  ASSERT_GT(after.size(), before.size());
  const size_t properties = after.find(kFilePropertiesGuid);
  ASSERT_NE(properties, std::string::npos);
  EXPECT_EQ(U64At(after, properties + 40), after.size());
  // Everything behind the header is the old file's, byte for byte.
  const uint64_t headerBefore = U64At(before, kHeaderSizeOffset);
  const uint64_t headerAfter = U64At(after, kHeaderSizeOffset);
  EXPECT_EQ(after.substr(headerAfter), before.substr(headerBefore));
  EXPECT_TRUE(testsupport::AudioDecodes(path));
}

TEST_F(WmaSaveTest, AHeaderLargerThanTheFileIsNeitherOpenedNorSaved) {
  const std::string path = Copy("wmav2_stereo_44100.wma");
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  std::string bogus = ReadFileBytes(path);
  const uint64_t tooLarge = bogus.size() + 1;
  for (int i = 0; i < 8; ++i) bogus[kHeaderSizeOffset + i] = static_cast<char>(tooLarge >> (8 * i));
  testsupport::WriteFileBytes(path, bogus);

  EXPECT_FALSE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title("New");
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(ReadFileBytes(path), bogus);
}

}  // namespace
