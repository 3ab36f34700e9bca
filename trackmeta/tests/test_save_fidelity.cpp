// SPDX-License-Identifier: GPL-3.0-or-later
// A save changes only what the caller changed. Files are tagged by mutagen
// the way real taggers tag them; the library opens one, the caller sets all
// four fields as the program does (three to what the getters gave, one to a
// new value) and saves; mutagen must then read every other value exactly as
// before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "trackmeta/testsupport/MpegTestData.h"
#include "trackmeta/testsupport/RuntimeFolder.h"
#include "testsupport/WmaFixtures.h"
#include "platform/AsciiText.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

enum class Field { Title, Artist, Album, Track };

struct FidelityCase {
  const char* name;
  const char* tagging;  // how mutagen_tags.py tags the file
  Field field;          // the one field changed
  const char* value;    // its new value (ASCII: the same in GBK and UTF-8)
  const char* key;      // the tag key mutagen shows it under, upper-cased
};

void PrintTo(const FidelityCase& c, std::ostream* os) { *os << c.name; }

// The key of a dump line, upper-cased: Vorbis comment names are matched
// without regard to case (the dump keeps them as stored).
std::string KeyOf(const std::string& line) { return platform::UpperCaseAscii(line.substr(0, line.find(' '))); }

class SaveFidelityTest : public ::testing::TestWithParam<FidelityCase> {
 protected:
  SaveFidelityTest() : runtime_(trackmeta::wma::testing::RuntimeLibrary()), lib_(runtime_.Library()) {}

  void Run(const fs::path& fixture, const char* extension) {
    const FidelityCase& c = GetParam();
    const std::string path = (dir_.Path() / (std::string(c.name) + extension)).string();
    ASSERT_TRUE(testsupport::TagWithMutagen(c.tagging, fixture, path));
    const std::vector<std::string> before = testsupport::DumpWithMutagen(path);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(lib_.OpenMusicFile(path.c_str()));
    std::string values[] = {lib_.GetMusic_Title(), lib_.GetMusic_Artist(), lib_.GetMusic_Album(),
                            lib_.GetMusic_Track()};
    values[static_cast<int>(c.field)] = c.value;
    lib_.SetMusic_Title(values[0].c_str());
    lib_.SetMusic_Artist(values[1].c_str());
    lib_.SetMusic_Album(values[2].c_str());
    lib_.SetMusic_Track(values[3].c_str());
    ASSERT_TRUE(lib_.SaveMusicFile(path.c_str()));

    const std::vector<std::string> after = testsupport::DumpWithMutagen(path);
    std::multiset<std::string> untouchedBefore, untouchedAfter;
    for (const std::string& line : before)
      if (KeyOf(line) != c.key) untouchedBefore.insert(line);
    bool changedSeen = false;
    for (const std::string& line : after) {
      if (KeyOf(line) != c.key) {
        untouchedAfter.insert(line);
      } else {
        changedSeen = changedSeen || line.find(c.value) != std::string::npos;
      }
    }
    EXPECT_EQ(untouchedAfter, untouchedBefore);
    EXPECT_TRUE(changedSeen) << c.key << " does not hold " << c.value;

    ASSERT_TRUE(lib_.OpenMusicFile(path.c_str()));
    const std::string now[] = {lib_.GetMusic_Title(), lib_.GetMusic_Artist(), lib_.GetMusic_Album(),
                               lib_.GetMusic_Track()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(now[i], values[i]) << "field " << i;
  }

  testsupport::TempDir dir_;
  trackmeta::wma::testing::RuntimeFolder runtime_;
  trackmeta::testing::TrackMetaLibrary& lib_;
};

using Mp3FidelityTest = SaveFidelityTest;
using OggFidelityTest = SaveFidelityTest;
using WmaFidelityTest = SaveFidelityTest;

TEST_P(Mp3FidelityTest, OnlyTheChangedFrameDiffers) { Run(trackmeta::mpeg::testing::Fixture("cbr64_mpeg1_stereo_44100.mp3"), ".mp3"); }
TEST_P(OggFidelityTest, OnlyTheChangedCommentDiffers) {
  Run(fs::path(OGG_FIXTURE_DIR) / "stereo_44100_q3.ogg", ".ogg");
}
TEST_P(WmaFidelityTest, OnlyTheChangedAttributeDiffers) { Run(testsupport::wma::Fixture("wmav2_stereo_44100.wma"), ".wma"); }

auto CaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Taggers, Mp3FidelityTest,
    ::testing::Values(FidelityCase{"v24_utf8_title", "v24_utf8", Field::Title, "Changed title", "TIT2"},
                      FidelityCase{"v24_utf8_track", "v24_utf8", Field::Track, "7", "TRCK"},
                      FidelityCase{"v23_unsync_artist", "v23_unsync", Field::Artist, "Changed artist", "TPE1"},
                      FidelityCase{"v24_frame_unsync_dli_album", "v24_frame_unsync_dli", Field::Album,
                                   "Changed album", "TALB"},
                      FidelityCase{"v22_pic_title", "v22_pic", Field::Title, "Changed title", "TIT2"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Taggers, OggFidelityTest,
    ::testing::Values(FidelityCase{"title", "plain", Field::Title, "Changed title", "TITLE"},
                      FidelityCase{"album", "plain", Field::Album, "Changed album", "ALBUM"},
                      FidelityCase{"track", "plain", Field::Track, "7", "TRACKNUMBER"},
                      // The comment packet runs over many pages.
                      FidelityCase{"big_picture_title", "big_picture", Field::Title, "Changed title", "TITLE"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Taggers, WmaFidelityTest,
    ::testing::Values(FidelityCase{"album", "plain", Field::Album, "Changed album", "WM/ALBUMTITLE"},
                      // Two authors: the one the open shows is the one replaced.
                      FidelityCase{"artist", "plain", Field::Artist, "Changed artist", "AUTHOR"},
                      FidelityCase{"title", "plain", Field::Title, "Changed title", "TITLE"},
                      FidelityCase{"track", "plain", Field::Track, "7", "WM/TRACKNUMBER"}),
    CaseName);

}  // namespace
