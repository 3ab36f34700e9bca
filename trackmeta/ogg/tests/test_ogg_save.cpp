// SPDX-License-Identifier: GPL-3.0-or-later
// Saving comments into Ogg Vorbis files: through libTrackMeta.so on
// temporary copies of the fixtures, and through TOggVorbis on built streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "OggFileInfo.h"
#include "OggTestFile.h"
#include "OggVorbis.h"
#include "platform/testsupport/ScratchVolume.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;
using trackmeta::ogg::testing::Gbk;
using trackmeta::ogg::testing::Bytes;
using trackmeta::ogg::testing::ParsedComments;

namespace fs = std::filesystem;

namespace {

Bytes FileContent(const std::string& path) { return trackmeta::ogg::testing::ToBytes(testsupport::ReadFileBytes(path)); }

ParsedComments CommentsOf(const Bytes& file) { return trackmeta::ogg::testing::ReadCommentPacket(file, trackmeta::ogg::testing::ReadPages(file)); }

bool Decodes(const std::string& path) {
  return std::system(("oggdec -Q -o /dev/null '" + path + "' 2>/dev/null").c_str()) == 0;
}

// Checks that `after` is `before` with only the second page rewritten: the
// bytes in front of it and every later page identical, its CRC verifying,
// and the pages behind the comment packet on it unchanged.
void ExpectOnlySecondPageRewritten(const Bytes& before, const Bytes& after) {
  const auto oldPages = trackmeta::ogg::testing::ReadPages(before);
  const auto newPages = trackmeta::ogg::testing::ReadPages(after);
  ASSERT_EQ(oldPages.size(), newPages.size()) << "pages added or lost";
  ASSERT_GE(newPages.size(), 3u);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + oldPages[1].offset, after.begin()));
  EXPECT_TRUE(trackmeta::ogg::testing::PageCrcVerifies(after, newPages[1]));
  EXPECT_TRUE(std::equal(before.begin() + oldPages[1].End(), before.end(), after.begin() + newPages[1].End(),
                         after.end()))
      << "later pages changed";
  // The setup header's lacing values follow the new first packet's.
  const auto firstEnd = [](const Bytes& lacing) {
    return std::find_if(lacing.begin(), lacing.end(), [](uint8_t v) { return v < 255; }) + 1;
  };
  const Bytes& oldLacing = oldPages[1].lacing;
  const Bytes& newLacing = newPages[1].lacing;
  EXPECT_TRUE(std::equal(firstEnd(oldLacing), oldLacing.end(), firstEnd(newLacing), newLacing.end()));
}

class OggSaveTest : public ::testing::Test {
 protected:
  // A copy of a fixture, opened through the library.
  std::string OpenCopy(const std::string& fixture, const std::string& name = "track.ogg") {
    const std::string path = dir.File(name);
    fs::copy_file(trackmeta::ogg::testing::DataFile(fixture), path);
    EXPECT_TRUE(lib.OpenMusicFile(path.c_str()));
    return path;
  }

  testsupport::TempDir dir;
  TrackMetaLibrary lib;
  TrackMetaSession session{lib};
};

TEST_F(OggSaveTest, ChineseTagsRoundTripAndOnlyTheCommentPageChanges) {
  const std::string path = OpenCopy("stereo_44100_q3.ogg");
  const Bytes before = FileContent(path);
  lib.SetMusic_Title(Gbk("晴天").c_str());
  lib.SetMusic_Artist(Gbk("周杰伦").c_str());
  lib.SetMusic_Album(Gbk("叶惠美").c_str());
  lib.SetMusic_Track("12");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const Bytes after = FileContent(path);
  ExpectOnlySecondPageRewritten(before, after);
  EXPECT_TRUE(Decodes(path));
  EXPECT_FALSE(fs::exists(path + "~"));

  const ParsedComments oldComments = CommentsOf(before);
  const ParsedComments comments = CommentsOf(after);
  EXPECT_EQ(comments.vendor, oldComments.vendor);
  // Every field in its place under its stored name; the changed ones with
  // their new values.
  const std::vector<std::string> expected = {
      "TITLE=晴天", "ARTIST=周杰伦", "ALBUM=叶惠美", "TRACKNUMBER=12", "DATE=2006", "GENRE=Ambient",
      "COMMENT=made by make_fixtures.sh", "replaygain_track_gain=-3.20 dB", "Encoded_By=fixture script"};
  EXPECT_EQ(comments.fields, expected);

  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Title(), Gbk("晴天"));
  EXPECT_EQ(lib.GetMusic_Artist(), Gbk("周杰伦"));
  EXPECT_EQ(lib.GetMusic_Album(), Gbk("叶惠美"));
  EXPECT_STREQ(lib.GetMusic_Track(), "12");
}

TEST_F(OggSaveTest, TrackZeroRemovesTrackNumber) {
  const std::string path = OpenCopy("chinese_tags.ogg");
  lib.SetMusic_Track("0");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  const ParsedComments comments = CommentsOf(FileContent(path));
  EXPECT_EQ(comments.fields, (std::vector<std::string>{"TITLE=夜曲", "ARTIST=周杰伦", "ALBUM=十一月的萧邦"}));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Track(), "0");
  EXPECT_TRUE(Decodes(path));
}

// The artist and comment shown come from PERFORMER and DESCRIPTION; a save
// that changes neither keeps the fields as they are.
TEST_F(OggSaveTest, PerformerAndDescriptionStayWhenNotChanged) {
  const std::string path = OpenCopy("performer.ogg");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(CommentsOf(FileContent(path)).fields,
            (std::vector<std::string>{"TITLE=Performed", "ARTIST=", "PERFORMER=Some Band",
                                      "DESCRIPTION=Only a description"}));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Artist(), "Some Band");
}

TEST_F(OggSaveTest, FirstPacketOf510BytesGetsLacing255_255_0) {
  const std::string path = OpenCopy("mono_22050_q0.ogg");
  const Bytes before = FileContent(path);
  // Comment data: id 7, vendor 4 + n, count 4, one field 4 + "TITLE=" + title;
  // the packet adds the framing bit.
  const size_t vendor = CommentsOf(before).vendor.size();
  const std::string title(510 - 1 - (7 + 4 + vendor + 4 + 4 + 6), 'a');
  lib.SetMusic_Title(title.c_str());
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const Bytes after = FileContent(path);
  const auto pages = trackmeta::ogg::testing::ReadPages(after);
  ASSERT_GE(pages.size(), 2u);
  ASSERT_GE(pages[1].lacing.size(), 3u);
  EXPECT_EQ(Bytes(pages[1].lacing.begin(), pages[1].lacing.begin() + 3), (Bytes{255, 255, 0}));
  ExpectOnlySecondPageRewritten(before, after);
  EXPECT_TRUE(Decodes(path));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_EQ(lib.GetMusic_Title(), title.substr(0, 250 - 6)) << "the reader holds 250 bytes of a field";
}

TEST_F(OggSaveTest, UntouchedFieldsComeBackByteForByte) {
  const std::string path = OpenCopy("long_and_foreign.ogg");
  const Bytes before = FileContent(path);
  const std::string artistAsRead = lib.GetMusic_Artist();
  ASSERT_NE(artistAsRead.find('?'), std::string::npos) << "Thai has no GBK form";
  lib.SetMusic_Title("Changed");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));

  const ParsedComments oldComments = CommentsOf(before);
  const ParsedComments comments = CommentsOf(FileContent(path));
  EXPECT_EQ(comments.vendor, oldComments.vendor);
  ASSERT_EQ(oldComments.fields.size(), 4u);
  // TITLE, ARTIST, COMMENT, LYRICS in the fixture; only the title changed.
  EXPECT_EQ(comments.fields,
            (std::vector<std::string>{"TITLE=Changed", oldComments.fields[1], oldComments.fields[2],
                                      oldComments.fields[3]}));
  EXPECT_GT(oldComments.fields[2].size(), 250u);
  EXPECT_GT(oldComments.fields[3].size(), 250u);
  EXPECT_TRUE(Decodes(path));
}

TEST_F(OggSaveTest, ReadOnlyFileIsRewritten) {
  const std::string path = OpenCopy("stereo_48000_q8.ogg");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  lib.SetMusic_Title("Was read-only");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "Was read-only");
}

// The save's temporary file has a name of its own: a file called like the
// track with "~" appended is someone else's and stays as it is.
TEST_F(OggSaveTest, AFileAtTheOldTemporaryNameIsLeftAlone) {
  const std::string path = OpenCopy("stereo_48000_q8.ogg");
  testsupport::WriteFileBytes(path + "~", std::string(100000, 's'));
  lib.SetMusic_Title("Fresh");
  ASSERT_TRUE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(testsupport::ReadFileBytes(path + "~"), std::string(100000, 's'));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  EXPECT_STREQ(lib.GetMusic_Title(), "Fresh");
  EXPECT_TRUE(Decodes(path));
}

TEST_F(OggSaveTest, TrackThatIsNotANumberEndsTheSaveWithAnErrorAndWritesNothing) {
  const std::string path = OpenCopy("stereo_44100_q3.ogg");
  const std::string before = testsupport::ReadFileBytes(path);
  for (const char* track : {"7a", "", "seven"}) {
    lib.SetMusic_Title("Not saved");
    lib.SetMusic_Track(track);
    EXPECT_NE(lib.RaisedBy(lib.SaveMusicFile, path.c_str()), "") << track;
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  }
  lib.SetMusic_Track(" 7");
  EXPECT_TRUE(lib.SaveMusicFile(path.c_str()));
}

TEST_F(OggSaveTest, SaveAfterAFailedOpenIsRefused) {
  const std::string path = OpenCopy("stereo_44100_q3.ogg");
  const std::string other = dir.File("other.ogg");
  testsupport::WriteFileBytes(other, std::string(3000, 'x'));
  ASSERT_FALSE(lib.OpenMusicFile(other.c_str()));
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
}

// Built streams that can be read but not saved, each for its own reason.
struct RefusedCase {
  std::string name;
  Bytes file;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

Bytes CommentPacketPastTheSecondPage() {
  const Bytes id = trackmeta::ogg::testing::IdentificationPacket(2, 44100, 128000);
  Bytes file = trackmeta::ogg::testing::BuildPage(0, 0, trackmeta::ogg::testing::LacingFor(id.size()), id);
  const Bytes comment = trackmeta::ogg::testing::CommentPacket("v", {"TITLE=spans", "COMMENT=" + std::string(700, 'c')});
  const Bytes first(comment.begin(), comment.begin() + 510);
  const Bytes rest(comment.begin() + 510, comment.end());
  for (const auto& page : {trackmeta::ogg::testing::BuildPage(0, 1, {255, 255}, first),
                           trackmeta::ogg::testing::BuildPage(0, 2, trackmeta::ogg::testing::LacingFor(rest.size()), rest),
                           trackmeta::ogg::testing::BuildPage(3 * 44100, 3, {200}, Bytes(200, 0x5A))})
    file.insert(file.end(), page.begin(), page.end());
  file.resize(file.size() + 50000, 0);  // audio without pages
  const Bytes last = trackmeta::ogg::testing::BuildPage(3 * 44100, 4, {100}, Bytes(100, 0x5A));
  file.insert(file.end(), last.begin(), last.end());
  return file;
}

Bytes TruncatedInsideTheSecondPage() {
  trackmeta::ogg::testing::StreamLayout layout;
  layout.nominalBitRate = 1000;  // so that the length estimate makes it valid
  layout.fields = {"TITLE=cut"};
  layout.setupSize = 3000;
  Bytes file = trackmeta::ogg::testing::BuildStream(layout, 0, 0);
  file.resize(file.size() - 1000);
  return file;
}

// The first page's body is 10 bytes longer than the identification header,
// so the second page is looked for 10 bytes early. The serial number is
// chosen so that the bytes found there still lead to the comment header and
// look like a usable segment table; only the missing "OggS" gives it away.
Bytes SecondPageIsNotAPage() {
  Bytes idBody = trackmeta::ogg::testing::IdentificationPacket(2, 44100, 128000);
  idBody.resize(idBody.size() + 10, 0);
  Bytes file = trackmeta::ogg::testing::BuildPage(0, 0, {static_cast<uint8_t>(idBody.size())}, idBody);
  const Bytes comment = trackmeta::ogg::testing::CommentPacket("v", {"TITLE=t"});
  Bytes body = comment;
  body.resize(body.size() + 100, 0x05);
  const uint32_t serial = 0xF0000000 | (uint32_t{2 + 10} << 16) | 0x1234;
  const Bytes lacing{static_cast<uint8_t>(comment.size()), 100};
  for (const auto& page : {trackmeta::ogg::testing::BuildPage(0, 1, lacing, body, serial),
                           trackmeta::ogg::testing::BuildPage(44100, 2, trackmeta::ogg::testing::LacingFor(3000), Bytes(3000, 0x5A), serial),
                           trackmeta::ogg::testing::BuildPage(3 * 44100, 3, {200}, Bytes(200, 0x5A), serial)})
    file.insert(file.end(), page.begin(), page.end());
  return file;
}

class OggRefusedSaveTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(OggRefusedSaveTest, SaveReportsFalseAndLeavesTheFileAlone) {
  testsupport::TempDir dir;
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  const std::string path = dir.File("refused.ogg");
  testsupport::WriteFileBytes(path, GetParam().file);
  testsupport::WriteFileBytes(path + "~", std::string("stale"));
  ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
  lib.SetMusic_Title(std::string(1000, 'n').c_str());
  lib.SetMusic_Track("3");
  EXPECT_FALSE(lib.SaveMusicFile(path.c_str()));
  EXPECT_EQ(FileContent(path), GetParam().file);
  EXPECT_TRUE(!fs::exists(path + "~") || testsupport::ReadFileBytes(path + "~") == "stale")
      << "a temporary file of the failed save was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, OggRefusedSaveTest,
                         ::testing::Values(RefusedCase{"CommentPacketPastTheSecondPage", CommentPacketPastTheSecondPage()},
                                           RefusedCase{"TruncatedInsideTheSecondPage", TruncatedInsideTheSecondPage()},
                                           RefusedCase{"SecondPageIsNotAPage", SecondPageIsNotAPage()}),
                         [](const auto& info) { return info.param.name; });

// Comments that no longer fit one page beside the setup header (a cover
// picture does it) are saved: the header pages are laid out anew, and every
// later page is renumbered with a checksum that verifies.
TEST(OggSaveRepagination, ALongerCommentPacketGoesOnMorePagesAndLaterPagesAreRenumbered) {
  testsupport::TempDir dir;
  const std::string path = dir.File("grows.ogg");
  trackmeta::ogg::testing::StreamLayout layout;
  layout.fields = {"TITLE=t", "ARTIST=kept"};
  layout.setupSize = 250 * 255;  // the setup header takes 251 of the page's lacing values
  testsupport::WriteFileBytes(path, trackmeta::ogg::testing::BuildStream(layout, 200'000, 10 * 44100));
  const Bytes before = FileContent(path);
  const std::vector<trackmeta::ogg::testing::Page> pagesBefore = trackmeta::ogg::testing::ReadPages(before);

  trackmeta::TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(path));
  ogg.SetTitle(std::string(3000, 'T'));
  ASSERT_TRUE(ogg.SaveTag(path));

  const Bytes after = FileContent(path);
  const std::vector<trackmeta::ogg::testing::Page> pages = trackmeta::ogg::testing::ReadPages(after);
  ASSERT_EQ(pages.size(), pagesBefore.size() + 1);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(trackmeta::ogg::testing::PageCrcVerifies(after, pages[i])) << "page " << i;
    EXPECT_EQ(after[pages[i].offset + 18], i) << "sequence of page " << i;
  }
  EXPECT_EQ(CommentsOf(after).fields, (std::vector<std::string>{"TITLE=" + std::string(3000, 'T'), "ARTIST=kept"}));
  // The audio pages carry the same bodies as before.
  const trackmeta::ogg::testing::Page& lastBefore = pagesBefore.back();
  const trackmeta::ogg::testing::Page& last = pages.back();
  EXPECT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(lastBefore.offset + lastBefore.headerSize),
                         before.end(), after.begin() + static_cast<std::ptrdiff_t>(last.offset + last.headerSize),
                         after.end()));
  ASSERT_TRUE(ogg.ReadFromFile(path));
  EXPECT_EQ(ogg.Title(), std::string(250 - 6, 'T'));  // the reader keeps a field's first 250 bytes
  EXPECT_EQ(ogg.Artist(), "kept");
}

TEST(OggSaveRepagination, AnEncodedFileWithAPictureSizedCommentStillDecodes) {
  testsupport::TempDir dir;
  const std::string path = dir.File("cover.ogg");
  fs::copy_file(trackmeta::ogg::testing::DataFile("stereo_44100_q3.ogg"), path);
  trackmeta::TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(path));
  ogg.SetExtraFields(ogg.ExtraFields() + std::string("\0COVER=", 7) + std::string(200'000, 'A'));
  ASSERT_TRUE(ogg.SaveTag(path));
  EXPECT_TRUE(Decodes(path));
  const Bytes after = FileContent(path);
  for (const trackmeta::ogg::testing::Page& page : trackmeta::ogg::testing::ReadPages(after)) EXPECT_TRUE(trackmeta::ogg::testing::PageCrcVerifies(after, page));
  trackmeta::TOggVorbis again;
  ASSERT_TRUE(again.ReadFromFile(path));
  EXPECT_EQ(again.ExtraFields().substr(again.ExtraFields().rfind('\0') + 1), "COVER=" + std::string(250 - 6, 'A'));
  EXPECT_EQ(again.Title(), "Sine Tone");

  ogg.SetExtraFields({});  // and back onto as many pages as before
  ASSERT_TRUE(ogg.SaveTag(path));
  EXPECT_TRUE(Decodes(path));
  EXPECT_EQ(trackmeta::ogg::testing::ReadPages(FileContent(path)).size(),
            trackmeta::ogg::testing::ReadPages(FileContent(trackmeta::ogg::testing::DataFile("stereo_44100_q3.ogg"))).size());
}

TEST(OggSaveFailure, TemporaryFileThatCannotBeCreatedLeavesTheFileAlone) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.ogg");
  fs::copy_file(trackmeta::ogg::testing::DataFile("stereo_44100_q3.ogg"), path);
  const std::string before = testsupport::ReadFileBytes(path);
  trackmeta::TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(path));
  ogg.SetTitle("Not written");
  std::string whyNot;
  auto lock = platformtest::LockedFolder::Lock(dir.Path(), whyNot);  // no new entry can be made
  if (!lock) GTEST_SKIP() << whyNot;
  EXPECT_FALSE(ogg.SaveTag(path));
  lock.reset();
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "track.ogg\n");
}

TEST(OggSaveExtraFields, ChangedItemsAreWrittenNewAndEqualItemsKeepTheirBytes) {
  testsupport::TempDir dir;
  const std::string path = dir.File("extra.ogg");
  trackmeta::ogg::testing::StreamLayout layout;
  const std::string longValue(300, 'L');
  layout.fields = {"first=  padded  ", "LONG=" + longValue, "Thai=\xE0\xB9\x84"};
  testsupport::WriteFileBytes(path, trackmeta::ogg::testing::BuildStream(layout, 30'000, 3 * 44100));

  trackmeta::TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(path));
  ASSERT_EQ(ogg.ExtraFields(), std::string("FIRST=padded\0LONG=", 18) + std::string(245, 'L') + std::string("\0THAI=?", 7));
  // Drop FIRST, keep LONG and THAI (moved), add one, and one without "=".
  const std::string longItem = ogg.ExtraFields().substr(13, 5 + 245);
  ogg.SetExtraFields(std::string("THAI=?\0", 7) + longItem + std::string("\0NEW=", 5) + Gbk("新") +
                    std::string("\0no equals sign", 15));
  ASSERT_TRUE(ogg.SaveTag(path));
  EXPECT_EQ(CommentsOf(FileContent(path)).fields,
            (std::vector<std::string>{"THAI=\xE0\xB9\x84", "LONG=" + longValue, "NEW=新"}));
}

}  // namespace
