// SPDX-License-Identifier: GPL-3.0-or-later
// TID3v1: reading the 128-byte tag, setters, saving in place or appended,
// removing, and the genre table.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ByteSource.h"
#include "trackmeta/testsupport/FailingByteSource.h"
#include "trackmeta/testsupport/ID3TagBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "ID3v1.h"
#include "ID3v1Genres.h"
#include "platform/FileAttributes.h"

namespace id3bytes = trackmeta::id3::testing;

namespace {

using id3bytes::Audio;
using id3bytes::TagFile;
using trackmeta::TID3v1;

// A 128-byte tag: "TAG", then the given raw field bytes (each padded with
// zeros to its width), then the last three bytes.
std::string RawTag(std::string title, std::string comment30, uint8_t byte125, uint8_t byte126,
                   uint8_t genre, std::string artist = "", std::string album = "",
                   std::string year = "") {
  // Takes its string by value, so the resize works on a copy; it pads short text with zeros and
  // would silently cut text longer than `width`.
  auto field = [](std::string s, size_t width) {
    s.resize(width, '\0');
    return s;
  };
  // The widths add up to 128: 3 for the mark, 30 + 30 + 30 + 4 + 28 for the fields, and the three
  // single bytes. The comment field is really 30 bytes wide; its last two, at offsets 125 and 126,
  // are passed apart because they hold either comment text or a marker and the track number.
  std::string tag = "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) +
                    field(year, 4) + field(comment30, 28);
  tag += static_cast<char>(byte125);
  tag += static_cast<char>(byte126);
  tag += static_cast<char>(genre);
  return tag;
}

// A raw tag and what the reader must make of it. `version` is the value of VersionID: 1 for
// ID3v1.0 and 2 for ID3v1.1, the layout with a track number.
struct ID3v1ReadCase {
  const char* name;
  std::string tag;
  uint8_t version;
  std::string title;
  std::string comment;
  uint8_t track;
  std::string genre;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ID3v1ReadCase& c, std::ostream* os) { *os << c.name; }

class ID3v1Read : public testing::TestWithParam<ID3v1ReadCase> {};

TEST_P(ID3v1Read, FieldsComeFromTheLast128Bytes) {
  const ID3v1ReadCase& c = GetParam();
  // The 300 bytes in front make sure the tag is looked for from the end of the file and not from
  // its start.
  TagFile file(Audio(300) + c.tag);
  TID3v1 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_TRUE(tag.Exists());
  EXPECT_EQ(tag.VersionID(), c.version);
  EXPECT_EQ(tag.Title(), c.title);
  EXPECT_EQ(tag.Comment(), c.comment);
  EXPECT_EQ(tag.Track(), c.track);
  EXPECT_EQ(tag.Genre(), c.genre);
}

// The cases cover trimming and the choice between the two layouts. A zero or a blank at offset 125
// marks ID3v1.1 when the byte after it is a track number: ' ' then '7' gives track 55, the code of
// '7'. A blank followed by a blank is padding, so track 0 and not 32. With 'x' and 'y' both bytes
// belong to the comment. Strings with an inner zero are given a length, as the constructor would
// otherwise stop at that zero. The name of each case becomes part of the test's name, so it has to
// be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ID3v1Read,
    testing::Values(
        ID3v1ReadCase{"ZeroFilledTitle", RawTag("Abc", "", 0, 0, 0), 1, "Abc", "", 0, "Blues"},
        ID3v1ReadCase{"InnerZeroStays", RawTag(std::string("Abc\0x", 5) + std::string(25, ' '), "", 0,
                                          0, 147),
                 1, std::string("Abc\0x", 5), "", 0, "Synthpop"},
        ID3v1ReadCase{"ControlBytesTrimmed", RawTag("Abc\t\r\n", "", 0, 0, 148), 1, "Abc", "", 0, ""},
        ID3v1ReadCase{"Version11ZeroMarker", RawTag("T", "Comment", 0, 5, 255), 2, "T", "Comment", 5,
                 ""},
        ID3v1ReadCase{"Version11SpaceMarker",
                 RawTag("T", std::string(27, 'c') + "d", ' ', '7', 13), 2, "T",
                 std::string(27, 'c') + "d", 55, "Pop"},
        ID3v1ReadCase{"Version10FullComment",
                 RawTag("T", std::string(28, 'c'), 'x', 'y', 17), 1, "T",
                 std::string(28, 'c') + "xy", 0, "Rock"},
        ID3v1ReadCase{"SpaceMarkerWithSpaceIsVersion10", RawTag("T", "c", ' ', ' ', 17), 1, "T", "c",
                 0, "Rock"}),
    [](const testing::TestParamInfo<ID3v1ReadCase>& info) { return std::string(info.param.name); });

TEST(ID3v1, FileWithoutTagReadsAsAbsentAndSaveAppends) {
  const std::string audio = Audio(500);
  TagFile file(audio);
  TID3v1 tag;
  // A missing tag is no failure: the read succeeds, and only Exists tells the difference. Genre
  // 255 stands for no genre.
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.GenreID(), 255);
  EXPECT_EQ(tag.VersionID(), 1);

  tag.SetTitle("Title");
  tag.SetArtist("Artist");
  tag.SetAlbum(id3bytes::kGbkZhongWen);
  tag.SetYear("1999");
  tag.SetComment("Note");
  tag.SetTrack(9);
  tag.SetGenreID(17);
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), audio.size() + 128);
  EXPECT_EQ(bytes.substr(0, audio.size()), audio);
  // Fields are zero-filled, never space-filled.
  EXPECT_EQ(bytes.substr(audio.size()),
            RawTag("Title", "Note", 0, 9, 17, "Artist", id3bytes::kGbkZhongWen, "1999"));

  // A second object is used so that the values can only have come from the file.
  TID3v1 again;
  ASSERT_TRUE(again.ReadFromFile(file.Path()));
  EXPECT_EQ(again.Album(), id3bytes::kGbkZhongWen);
  EXPECT_EQ(again.Year(), "1999");
  EXPECT_EQ(again.Track(), 9);
  EXPECT_EQ(again.Genre(), "Rock");
}

TEST(ID3v1, SaveOverATagReplacesItInPlace) {
  const std::string audio = Audio(400);
  // Zero at offset 125 and 3 after it make this an ID3v1.1 tag, which is why VersionID is 2 below.
  // Genre 1 is never set again, so finding it in the saved bytes shows that fields read earlier
  // are carried over.
  TagFile file(audio + RawTag("Old", "Old comment", 0, 3, 1));
  TID3v1 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  tag.SetTitle("New");
  tag.SetTrack(0);
  tag.SetComment(std::string(30, 'k'));
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), audio.size() + 128);
  EXPECT_EQ(bytes.substr(0, audio.size()), audio);
  // Track 0 keeps all 30 comment bytes (ID3v1.0).
  EXPECT_EQ(bytes.substr(audio.size()), RawTag("New", std::string(28, 'k'), 'k', 'k', 1));
  // The object is not changed by saving.
  EXPECT_EQ(tag.VersionID(), 2);
}

TEST(ID3v1, TrackCutsLongCommentToVersion11) {
  TagFile file(Audio(200));
  TID3v1 tag;
  tag.SetComment(std::string(30, 'k'));
  // The marker and the track number take the last two of the 30 comment bytes, which leaves 28.
  tag.SetTrack(4);
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  // Reading into the same object replaces the 30-byte comment it still holds by the one in the
  // file.
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_EQ(tag.Comment(), std::string(28, 'k'));
  EXPECT_EQ(tag.Track(), 4);
}

// A write that fails part-way must not leave the file without a tag: the tag
// is overwritten where it stands instead of being cut off and appended.
TEST(ID3v1, FailedSaveOverATagKeepsLengthAndTag) {
  const std::string original = Audio(1000) + RawTag("Old", "", 0, 0, 1);
  TagFile file(original);
  TID3v1 tag;
  tag.SetTitle("New title");
  {
    // The file is 1128 bytes long and the limit 1127, so a write reaching the tag's last byte
    // fails. The block ends the limit before the file is examined.
    testsupport::FileSizeLimit limit(original.size() - 1);
    EXPECT_FALSE(tag.SaveToFile(file.Path()));
  }
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), original.size());
  EXPECT_EQ(bytes.substr(0, 1000), original.substr(0, 1000));
  // Only the mark is checked, since after a partial write the fields may already be the new ones.
  EXPECT_EQ(bytes.substr(1000, 3), "TAG");
}

TEST(ID3v1, ShortFileFailsEverywhereAndStaysUntouched) {
  // 103 bytes, fewer than a tag has, so the leading "TAG" must not count.
  const std::string tiny = "TAG" + std::string(100, 'x');
  TagFile file(tiny);
  TID3v1 tag;
  tag.SetTitle("x");
  EXPECT_FALSE(tag.ReadFromFile(file.Path()));
  EXPECT_FALSE(tag.Exists());
  EXPECT_FALSE(tag.RemoveFromFile(file.Path()));
  // Set again because the failed read above has reset the object.
  tag.SetTitle("x");
  EXPECT_FALSE(tag.SaveToFile(file.Path()));
  EXPECT_EQ(file.Bytes(), tiny);

  TID3v1 missing;
  EXPECT_FALSE(missing.ReadFromFile(file.Folder() + "/none.mp3"));
  EXPECT_FALSE(missing.SaveToFile(file.Folder() + "/none.mp3"));
}

TEST(ID3v1, FailedReadResetsTheObject) {
  // Track 2 and genre 3 differ from the defaults, so values left over from this read would show.
  TagFile tagged(Audio(200) + RawTag("Kept", "", 0, 2, 3));
  TagFile tiny("abc");
  TID3v1 tag;
  ASSERT_TRUE(tag.ReadFromFile(tagged.Path()));
  ASSERT_EQ(tag.Title(), "Kept");
  EXPECT_FALSE(tag.ReadFromFile(tiny.Path()));
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.Title(), "");
  EXPECT_EQ(tag.Track(), 0);
  EXPECT_EQ(tag.GenreID(), 255);
}

// Every field the reader fills, to compare two reads.
auto Fields(const TID3v1& t) {
  // A field missing from this tuple is not compared by the tests below, so a field added to the
  // reader belongs here too.
  return std::make_tuple(t.Exists(), t.VersionID(), t.Title(), t.Artist(), t.Album(), t.Year(),
                         t.Comment(), t.Track(), t.GenreID());
}

TEST(ID3v1, ReadsFromMemoryAsFromAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    bool exists;
  };
  const Case cases[] = {
      {"version 1.1", Audio(300) + RawTag("Title", "Note", 0, 7, 13, "Artist", "Album", "1999"),
       true, true},
      {"version 1.0, nothing before it", RawTag("T", std::string(28, 'c'), 'x', 'y', 17), true,
       true},
      {"no tag", Audio(300), true, false},
      {"shorter than a tag", "TAG" + std::string(124, 'x'), false, false},
  };
  // `exists` is checked on the memory read alone; the comparison of all fields then extends it to
  // the file read. The last case has 127 bytes, one too few for a tag.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TagFile file(c.bytes);
    TID3v1 fromFile;
    EXPECT_EQ(fromFile.ReadFromFile(file.Path()), c.read);
    TID3v1 fromMemory;
    trackmeta::MemoryByteSource source(id3bytes::Span(c.bytes));
    EXPECT_EQ(fromMemory.ReadFromSource(source), c.read);
    EXPECT_EQ(fromMemory.Exists(), c.exists);
    EXPECT_EQ(Fields(fromMemory), Fields(fromFile));
  }
}

TEST(ID3v1, UnreadableTagBytesFailTheReadAndReset) {
  const std::string bytes = Audio(300) + RawTag("Kept", "", 0, 2, 3);
  TID3v1 tag;
  trackmeta::MemoryByteSource whole(id3bytes::Span(bytes));
  ASSERT_TRUE(tag.ReadFromSource(whole));
  ASSERT_EQ(tag.Title(), "Kept");
  // Only the tag's last byte cannot be read.
  trackmeta::testing::FailingByteSource failing(bytes, static_cast<int64_t>(bytes.size()) - 1);
  EXPECT_FALSE(tag.ReadFromSource(failing));
  // Comparing with a new object covers every field at once, so nothing of the partly read tag or
  // of the earlier one may remain.
  EXPECT_EQ(Fields(tag), Fields(TID3v1{}));
}

TEST(ID3v1, RemoveCutsOnlyAnExistingTag) {
  const std::string audio = Audio(300);
  TagFile tagged(audio + RawTag("T", "", 0, 0, 0));
  TagFile plain(audio);
  TID3v1 tag;
  // The object has read nothing before: removal finds the tag in the file by itself, and succeeds
  // when there is none to cut.
  EXPECT_TRUE(tag.RemoveFromFile(tagged.Path()));
  EXPECT_EQ(tagged.Bytes(), audio);
  EXPECT_TRUE(tag.RemoveFromFile(plain.Path()));
  EXPECT_EQ(plain.Bytes(), audio);
}

TEST(ID3v1, SavingAReadOnlyFileClearsTheAttribute) {
  TagFile file(Audio(300));
  ASSERT_TRUE(platform::SetFileAttributes(file.Path(), platform::kFileAttributeReadOnly));
  ASSERT_TRUE(platform::GetFileAttributes(file.Path()) & platform::kFileAttributeReadOnly);
  TID3v1 tag;
  tag.SetTitle("T");
  EXPECT_TRUE(tag.SaveToFile(file.Path()));
  // The attribute stays cleared after the save; it is not put back.
  EXPECT_FALSE(platform::GetFileAttributes(file.Path()) & platform::kFileAttributeReadOnly);
  EXPECT_EQ(file.Bytes().size(), 300u + 128u);
}

TEST(ID3v1, SettersTrimTrailingBytesAndCut) {
  TID3v1 tag;
  tag.SetTitle(std::string(40, 'a'));
  EXPECT_EQ(tag.Title(), std::string(30, 'a'));
  tag.SetTitle("Abc  ");
  EXPECT_EQ(tag.Title(), "Abc");
  // The length 8 keeps the inner zero and the tab in the string. Both are trimmed from the end,
  // while the leading blanks stay.
  tag.SetArtist(std::string("  Lead\0\t", 8));
  EXPECT_EQ(tag.Artist(), "  Lead");
  tag.SetYear("20045");
  EXPECT_EQ(tag.Year(), "2004");
  // Trimming comes before the cut: 29 letters and blanks keep all letters.
  tag.SetComment(std::string(29, 'c') + "    ");
  EXPECT_EQ(tag.Comment(), std::string(29, 'c'));
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A cut to the field's width keeps a GBK lead byte with its trail byte or
// drops both.
TEST(ID3v1, CutsNeverSplitAGbkCharacter) {
  const std::string& fang = id3bytes::kGbkFang;
  TID3v1 tag;
  // A plain cut at 30 would keep "x", 14 characters and a lone lead byte; dropping that byte
  // leaves 29.
  tag.SetTitle(std::string("x").append(Repeated(fang, 16)));  // 33 bytes, a character across byte 30
  EXPECT_EQ(tag.Title(), std::string("x").append(Repeated(fang, 14)));
  tag.SetArtist(Repeated(fang, 16));  // 32 bytes, byte 30 ends a character
  EXPECT_EQ(tag.Artist(), Repeated(fang, 15));
  // Five bytes for a field of four: the second character would be split, so three bytes remain.
  tag.SetYear("1" + fang + fang);
  EXPECT_EQ(tag.Year(), "1" + fang);

  // Beside a track number the comment has 28 bytes.
  TagFile file(Audio(200));
  // These 29 bytes fit the setter's limit of 30 and are shortened only once a track number is set.
  // A cut at 28 would split the last character, which leaves 1 + 13 * 2 = 27 bytes.
  tag.SetComment(std::string("c").append(Repeated(fang, 14)));  // 29 bytes
  tag.SetTrack(4);
  EXPECT_EQ(tag.SavedComment(), std::string("c").append(Repeated(fang, 13)));
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_EQ(tag.Comment(), std::string("c").append(Repeated(fang, 13)));
  EXPECT_EQ(tag.Track(), 4);
  EXPECT_EQ(tag.Title(), std::string("x").append(Repeated(fang, 14)));
}

TEST(ID3v1Genres, TableHas148DistinctNames) {
  // The set drops duplicates, so its size proves the names distinct as well as their number.
  std::set<std::string_view> names;
  for (size_t i = 0; i < trackmeta::kID3v1GenreCount; ++i) {
    const std::string_view name = trackmeta::ID3v1GenreName(static_cast<uint8_t>(i));
    EXPECT_FALSE(name.empty()) << i;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 148u);
  EXPECT_EQ(trackmeta::ID3v1GenreName(0), "Blues");
  // Names are compared letter by letter, so a changed spelling in the table fails here.
  EXPECT_EQ(trackmeta::ID3v1GenreName(67), "Psychadelic");
  EXPECT_EQ(trackmeta::ID3v1GenreName(79), "Hard Rock");
  EXPECT_EQ(trackmeta::ID3v1GenreName(80), "Folk");
  EXPECT_EQ(trackmeta::ID3v1GenreName(92), "Progessive Rock");
  EXPECT_EQ(trackmeta::ID3v1GenreName(123), "A capella");
  EXPECT_EQ(trackmeta::ID3v1GenreName(147), "Synthpop");
  // The first number past the table and the "no genre" value 255 both give an empty name.
  EXPECT_EQ(trackmeta::ID3v1GenreName(148), "");
  EXPECT_EQ(trackmeta::ID3v1GenreName(255), "");
}

}  // namespace
