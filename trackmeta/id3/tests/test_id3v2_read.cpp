// SPDX-License-Identifier: GPL-3.0-or-later
// TID3v2 reading: tags of versions 2.2, 2.3 and 2.4 built byte by byte.
#include <gtest/gtest.h>

#include <tuple>

#include "ByteSource.h"
#include "trackmeta/testsupport/FailingByteSource.h"
#include "trackmeta/testsupport/ID3TagBytes.h"
#include "ID3v2.h"

namespace {

using namespace std::string_literals;
using namespace trackmeta::id3::testing;
using trackmeta::testing::FailingByteSource;
using trackmeta::TID3v2;

// Fields left out of a case stay empty or 0, and the test compares every one of them. A case
// therefore also asserts what must not be filled: GenreNumberOnly lists no field and so expects an
// empty genre from "(17)".
struct ReadCase {
  const char* name;
  std::string tag;
  std::string title = "";
  std::string artist = "";
  std::string album = "";
  std::string year = "";
  std::string genre = "";
  std::string comment = "";
  std::string trackString = "";
  uint16_t track = 0;
  std::string link = "";
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// In version 2.3 the extended header's size is a plain big-endian number that leaves out its own
// four bytes: 6 stands for two flag bytes and a four-byte padding size, so the header takes 10
// bytes in all.
std::string ExtendedHeader23() { return BigEndian32(6) + "\0\0"s + BigEndian32(0); }
// In version 2.4 the size is syncsafe and counts the whole extended header: 4 size bytes, one byte
// giving the number of flag bytes and one flag byte make 6. The 2.3 rule would skip 4 bytes too
// many here and miss the title.
std::string ExtendedHeader24() { return Syncsafe32(6) + "\x01\x00"s; }

// Encoding byte 3 for UTF-8, two characters of three bytes each and a closing zero. The cases
// expect kGbkZhongWen from it, since the fields hand text out in GBK.
const std::string kUtf8ZhongWen = "\x03\xE4\xB8\xAD\xE6\x96\x87\0"s;
const std::string kLongText(800, 'L');
// 328 text bytes: size 0x149, whose bytes also read as syncsafe 201.
const std::string kPlainSizedText(328, 'x');

// The table uses the strings above while it is initialised, so they must stay defined before it.
// Several cases pin a choice between frames: TYER wins over TDRC although it comes second, TIT1
// gives the title when TIT2 is missing or has an undefined encoding, and of two TIT2 frames the
// later one stays. "(13)Pop" gives "Pop", because the number in parentheses is dropped. A single
// zero byte where a frame id should start ends the scan, so "Hidden" does not become the artist.
const ReadCase kReadCases[] = {
    {.name = "Version22",
     .tag = Tag(2, Frame22("TT2", AnsiText("Song")) + Frame22("TP1", AnsiText("Band")) +
                       Frame22("TAL", AnsiText("Disc")) + Frame22("COM", "\0engd\0Note"s),
                20),
     .title = "Song", .artist = "Band", .album = "Disc", .comment = "Note"},
    {.name = "Version23AllListedFields",
     .tag = Tag(3, Frame23("TIT2", AnsiText(kGbkZhongWen)) + Frame23("TPE1", AnsiText("Band")) +
                       Frame23("TALB", AnsiText("Disc")) + Frame23("TRCK", AnsiText("5/12")) +
                       Frame23("TYER", AnsiText("1999")) + Frame23("TCON", AnsiText("(13)Pop")) +
                       Frame23("COMM", "\0engdesc\0Note"s) +
                       Frame23("WXXX", "\0\0http://a.b/"s),
                100),
     .title = kGbkZhongWen, .artist = "Band", .album = "Disc", .year = "1999", .genre = "Pop",
     .comment = "Note", .trackString = "5/12", .track = 5, .link = "http://a.b/"},
    {.name = "Version24RecordingTimeGivesYear",
     .tag = Tag(4, Frame24("TDRC", AnsiText("2004-05-06")), 10),
     .year = "2004"},
    {.name = "YearFrameBeatsRecordingTime",
     .tag = Tag(3, Frame23("TDRC", AnsiText("2004")) + Frame23("TYER", AnsiText("1990"))),
     .year = "1990"},
    {.name = "FallbackFramesForTitleAndAlbum",
     .tag = Tag(3, Frame23("TIT1", AnsiText("Group")) + Frame23("TOAL", AnsiText("Orig"))),
     .title = "Group", .album = "Orig"},
    {.name = "Utf16LittleEndianTitle",
     .tag = Tag(3, Frame23("TIT2", "\x01\xFF\xFE\x2D\x4E\x87\x65\0\0"s)),
     .title = kGbkZhongWen},
    {.name = "Utf16BigEndianMarkTitle",
     .tag = Tag(3, Frame23("TIT2", "\x01\xFE\xFF\x4E\x2D\x65\x87\0\0"s)),
     .title = kGbkZhongWen},
    {.name = "Utf16BigEndianEncodingTitle",
     .tag = Tag(4, Frame24("TIT2", "\x02\x4E\x2D\x65\x87"s)),
     .title = kGbkZhongWen},
    {.name = "Utf8Title", .tag = Tag(4, Frame24("TIT2", kUtf8ZhongWen)), .title = kGbkZhongWen},
    {.name = "UndefinedEncodingIsNotUsed",
     .tag = Tag(3, Frame23("TIT2", "\x05Title"s) + Frame23("TIT1", AnsiText("Group"))),
     .title = "Group"},
    {.name = "ExtendedHeader23IsSkipped",
     .tag = Tag(3, ExtendedHeader23() + Frame23("TIT2", AnsiText("Song")), 10, 0x40),
     .title = "Song"},
    {.name = "ExtendedHeader24IsSkipped",
     .tag = Tag(4, ExtendedHeader24() + Frame24("TIT2", AnsiText("Song")), 10, 0x40),
     .title = "Song"},
    {.name = "Version24SyncsafeFrameSizes",
     .tag = Tag(4, Frame24("TIT2", AnsiText(std::string(200, 'S'))) +
                       Frame24("TPE1", AnsiText("Band")),
                10),
     .title = std::string(200, 'S'), .artist = "Band"},
    {.name = "Version24PlainFrameSizesFallBack",
     .tag = Tag(4, Frame23("TIT2", "\0"s + kPlainSizedText) + Frame23("TPE1", AnsiText("Band")),
                10),
     .title = kPlainSizedText, .artist = "Band"},
    {.name = "Version24PlainSizeEndingTheFrames",
     .tag = Tag(4, Frame23("TIT2", "\0"s + kPlainSizedText)),
     .title = kPlainSizedText},
    {.name = "LongTextKeptWhole", .tag = Tag(3, Frame23("TIT2", AnsiText(kLongText)), 4),
     .title = kLongText},
    {.name = "FrameCutAtTheTagEnd",
     .tag = Tag(3, "TIT2"s + BigEndian32(100) + "\0\0"s + "\0Cut"s),
     .title = "Cut"},
    {.name = "CompressedFrameIsNotUsed",
     .tag = Tag(3, Frame23("TIT2", AnsiText("Packed"), 0, 0x80) + Frame23("TPE1", AnsiText("B"))),
     .artist = "B"},
    {.name = "LaterFrameReplacesEarlier",
     .tag = Tag(3, Frame23("TIT2", AnsiText("First")) + Frame23("TIT2", AnsiText("Second"))),
     .title = "Second"},
    {.name = "PaddingEndsTheScan",
     .tag = Tag(3, Frame23("TIT2", AnsiText("T")) + "\0"s + Frame23("TPE1", AnsiText("Hidden"))),
     .title = "T"},
    {.name = "UnknownFramesArePassedOver",
     .tag = Tag(3, Frame23("APIC", "\0image/png\0\x03\0"s + std::string(300, '\x89')) +
                       Frame23("TXXX", AnsiText("user")) + Frame23("TPE1", AnsiText("Band"))),
     .artist = "Band"},
    {.name = "Utf16CommentWithDescriptionA",
     .tag = Tag(3, Frame23("COMM", "\x01" "eng\x41\x00\x00\x00\x54\x00\x78\x00"s)),
     .comment = "Tx"},
    {.name = "GenreNumberOnly", .tag = Tag(3, Frame23("TCON", AnsiText("(17)")))},
    {.name = "GenreName", .tag = Tag(3, Frame23("TCON", AnsiText("Rock"))), .genre = "Rock"},
    {.name = "TrackNotANumber",
     .tag = Tag(3, Frame23("TRCK", AnsiText("A"))),
     .trackString = "A"},
};

class ID3v2Read : public testing::TestWithParam<ReadCase> {};

TEST_P(ID3v2Read, FieldsFromFrames) {
  const ReadCase& c = GetParam();
  // Audio follows the tag so that the reader has to find the tag's end from the size in its header
  // and not from the end of the file.
  TagFile file(c.tag + Audio(2000));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_TRUE(tag.Exists());
  // Byte 3 follows the letters ID3 and holds the major version, so the expected value comes from
  // the case's own bytes.
  EXPECT_EQ(tag.VersionID(), static_cast<uint8_t>(c.tag[3]));
  // Size counts the tag header, the frames and the padding, but no audio. FrameCutAtTheTagEnd has
  // 10 header bytes, a 10-byte frame header and 4 bytes of data, so it must report 24 even though
  // its frame claims 100.
  EXPECT_EQ(tag.Size(), static_cast<int32_t>(c.tag.size()));
  EXPECT_EQ(tag.Title(), c.title);
  EXPECT_EQ(tag.Artist(), c.artist);
  EXPECT_EQ(tag.Album(), c.album);
  EXPECT_EQ(tag.Year(), c.year);
  EXPECT_EQ(tag.Genre(), c.genre);
  EXPECT_EQ(tag.Comment(), c.comment);
  EXPECT_EQ(tag.TrackString(), c.trackString);
  EXPECT_EQ(tag.Track(), c.track);
  EXPECT_EQ(tag.Link(), c.link);
}

INSTANTIATE_TEST_SUITE_P(Cases, ID3v2Read, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them to be unique, so a new case must keep to that.
                           return std::string(info.param.name);
                         });

// These five fields have no place in ReadCase, so they get a tag of their own, with one frame for
// each.
TEST(ID3v2ReadOther, ComposerEncoderCopyrightLanguageAndOriginalArtistFromTheirFrames) {
  TagFile file(Tag(3, Frame23("TCOM", AnsiText("Composer")) + Frame23("TENC", AnsiText("Enc")) +
                          Frame23("TCOP", AnsiText("(c)")) + Frame23("TLAN", AnsiText("chi")) +
                          Frame23("TOPE", AnsiText("Orig"))) +
               Audio(100));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_EQ(tag.Composer(), "Composer");
  EXPECT_EQ(tag.Encoder(), "Enc");
  EXPECT_EQ(tag.Copyright(), "(c)");
  EXPECT_EQ(tag.Language(), "chi");
  EXPECT_EQ(tag.OriginalArtist(), "Orig");
}

TEST(ID3v2ReadOther, FileWithoutTagReadsAsAbsent) {
  TagFile file(Audio(100));
  TID3v2 tag;
  // A true result says only that the header bytes could be read. Whether they are a tag has to be
  // asked of Exists.
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.Size(), 0);
  EXPECT_EQ(tag.VersionID(), 0);
}

// The object is filled from a good file first, so the blank title after the failed read proves
// that old values do not survive a failure. The second file holds 7 bytes, three short of the
// 10-byte tag header.
TEST(ID3v2ReadOther, UnreadableHeaderFailsAndResets) {
  TagFile tagged(Tag(3, Frame23("TIT2", AnsiText("Song"))) + Audio(100));
  TagFile tiny("ID3\x03\0\0\0"s);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(tagged.Path()));
  ASSERT_EQ(tag.Title(), "Song");
  EXPECT_FALSE(tag.ReadFromFile(tiny.Path()));
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.Title(), "");
  EXPECT_FALSE(tag.ReadFromFile(tagged.Folder() + "/missing.mp3"));
}

TEST(ID3v2ReadOther, UnknownMajorVersionHasSizeButNoFields) {
  // The body is a well-formed 2.3 frame, so the empty title shows that frames of version 5 are not
  // read as if they were 2.3. The size is still reported, since the tag header gives it without
  // any frame being understood.
  const std::string tag5 = Tag(5, Frame23("TIT2", AnsiText("Song")), 10);
  TagFile file(tag5 + Audio(100));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_TRUE(tag.Exists());
  EXPECT_EQ(tag.VersionID(), 5);
  EXPECT_EQ(tag.Size(), static_cast<int32_t>(tag5.size()));
  EXPECT_EQ(tag.Title(), "");
}

TEST(ID3v2ReadOther, TagLongerThanTheFileHasSizeZeroAndNoFields) {
  const std::string body = Frame23("TIT2", AnsiText("Song"));
  // The header still promises the frame plus 5000 bytes of padding, while the file ends 100 bytes
  // after the frame. The TIT2 frame is whole in what is left, yet nothing is taken from it: a tag
  // that does not fit in its file counts as present, with size 0 and no fields.
  TagFile file(Tag(3, body, 5000).substr(0, 10 + body.size() + 100));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  EXPECT_TRUE(tag.Exists());
  EXPECT_EQ(tag.Size(), 0);
  EXPECT_EQ(tag.Title(), "");
}

TEST(ID3v2ReadOther, FooterAddsTenBytesToTheSize) {
  // Flag 0x10 announces a footer in version 2.4. It repeats the header with the letters reversed:
  // 3 letters, 2 version bytes, 1 flag byte and 4 size bytes make 10. The size stored in both
  // covers the frames alone here, so the whole tag is that size plus 20.
  const std::string tag = Tag(4, Frame24("TIT2", AnsiText("Song")), 0, 0x10) + "3DI\x04\0\x10"s +
                          Syncsafe32(static_cast<uint32_t>(Frame24("TIT2", AnsiText("Song")).size()));
  TagFile file(tag + Audio(100));
  TID3v2 read;
  ASSERT_TRUE(read.ReadFromFile(file.Path()));
  EXPECT_EQ(read.Size(), static_cast<int32_t>(tag.size()));
  EXPECT_EQ(read.Title(), "Song");
}

// Every field the reader fills, to compare two reads.
auto Fields(const TID3v2& t) {
  // Presence, version and size stand beside the text, so an absent tag and an empty one compare as
  // different although both have blank fields.
  return std::make_tuple(t.Exists(), t.VersionID(), t.Size(), t.Title(), t.Artist(), t.Album(), t.Track(),
                         t.TrackString(), t.Year(), t.Genre(), t.Comment(), t.Link());
}

TEST(ID3v2ReadOther, ReadsFromMemoryAsFromAFile) {
  // The frame claims 329 bytes, more than the tag holds. Taken as syncsafe
  // (201) its size would end two bytes before the tag does, where "TP" and
  // the "E1" behind the tag would read as a frame header: the look-ahead
  // must not see past the tag, so the plain size stands.
  const std::string cutData = "\0"s + std::string(200, 't') + "TP";
  struct Case {
    const char* name;
    std::string bytes;
    // The result both reads must return. It is true for a file without a tag and for a tag longer
    // than the file, and false when the 10 header bytes are not there, as with the 9 bytes of the
    // last case.
    bool read;
    std::string title;
  };
  // In the unsynchronised case flag 0x80 says that a zero was put in after 0xFF, which the reader
  // must take out again: the stored A, 0xFF, 0, B comes back as A, 0xFF, B.
  const Case cases[] = {
      {"version 2.3", Tag(3, Frame23("TIT2", AnsiText("Song")) + Frame23("TRCK", AnsiText("5/12")), 100) + Audio(500),
       true, "Song"},
      {"version 2.2", Tag(2, Frame22("TT2", AnsiText("Song")) + Frame22("COM", "\0engd\0Note"s)) + Audio(50), true,
       "Song"},
      {"whole tag unsynchronised", Tag(3, Frame23("TIT2", "\0A\xFF\0B"s), 0, 0x80) + Audio(50), true, "A\xFF" "B"},
      {"look-ahead stops at the tag end", Tag(4, "TIT2"s + BigEndian32(329) + "\0\0"s + cutData) + "E1"s + Audio(50),
       true, cutData.substr(1)},
      {"tag longer than the file", Tag(3, Frame23("TIT2", AnsiText("Song")), 5000).substr(0, 200), true, ""},
      {"no tag", Audio(500), true, ""},
      {"shorter than a header", "ID3\x03\0\0\0\0\0"s, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TagFile file(c.bytes);
    TID3v2 fromFile;
    EXPECT_EQ(fromFile.ReadFromFile(file.Path()), c.read);
    TID3v2 fromMemory;
    trackmeta::MemoryByteSource source(Span(c.bytes));
    EXPECT_EQ(fromMemory.ReadFromSource(source), c.read);
    EXPECT_EQ(fromMemory.Title(), c.title);
    // The title was checked against the case just above, so agreement here carries that check over
    // to the file read. It is asked after the failed read too, where both objects must be left in
    // the same state.
    EXPECT_EQ(Fields(fromMemory), Fields(fromFile));
  }
}

// A 2.3 tag held in memory is walked where it lies; through an input that
// holds nothing it is read piece by piece, through one that holds part of
// it partly each way. All must find the same.
TEST(ID3v2ReadOther, ATagInMemoryReadsAsOneReadPieceByPiece) {
  const std::string title = Frame23("TIT2", AnsiText("Song"));
  const std::string unknown = Frame23("XXXX", "data"s);
  // Each pair is a tag and the title it must give. In the second, flag 0x20 puts a group byte of 1
  // before the text, which would mean UTF-16 if taken for the encoding byte. The size 0xFFFFFFFF
  // would wrap round in a 32-bit sum of offset and size. In the last, flag 0x40 promises an
  // extended header that is not there: the letters TIT2 stand where its size belongs and give over
  // 1.4 billion, far past the tag.
  const std::pair<std::string, std::string> cases[] = {
      {Tag(3, title + unknown + Frame23("TPE1", AnsiText("Band")) + Frame23("TIT2", AnsiText("Later")), 30), "Later"},
      {Tag(3, Frame23("TIT2", "\x01"s + AnsiText("Grouped"), 0, 0x20) + Frame23("TPE1", AnsiText("Band"), 0, 0x80) +
                  Frame23("TALB", "\x01"s + AnsiText("Disc"), 0, 0x40)),
       "Grouped"},
      {Tag(3, "TIT2"s + BigEndian32(5000) + "\0\0"s + AnsiText("Runs past the tag")), "Runs past the tag"},
      {Tag(3, title + "TPE1"s + BigEndian32(0xFFFFFFFF) + "\0\0"s + AnsiText("Huge")), "Song"},
      {Tag(3, title + "TPE1"s + BigEndian32(4) + "\0"s), "Song"},  // a header cut by the tag's end
      {Tag(3, title + Frame23("TALB", AnsiText("Footer")), 0, 0x10), "Song"},  // no frame in a footer's room
      {Tag(3, Frame23("TIT2", ""s) + Frame23("TPE1", "\x07Odd"s) + Frame23("tALB", AnsiText("Lower"))), ""},
      {Tag(3, title + Frame23("TALB", AnsiText("Extended")), 10, 0x40), ""},
  };
  for (const auto& [tagBytes, expectedTitle] : cases) {
    const std::string bytes = tagBytes + Audio(100);
    SCOPED_TRACE(bytes.substr(0, 60));
    TID3v2 inPlace;
    trackmeta::MemoryByteSource memory(Span(bytes));
    ASSERT_TRUE(inPlace.ReadFromSource(memory));
    TID3v2 pieceByPiece;
    // The failing range starts behind the last byte, so no read of the tag fails. The source is
    // used here because it holds no bytes in memory, which makes the reader fetch each piece.
    FailingByteSource holdingNothing(bytes, static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(pieceByPiece.ReadFromSource(holdingNothing));
    EXPECT_EQ(inPlace.Title(), expectedTitle);
    // Through a cache smaller than the tag: the start is walked where it is
    // held, the rest read once the walk runs out of it.
    TagFile file(bytes);
    // Counted from the start of the file, 16 bytes reach past the tag header but end inside the
    // first frame's header, which takes bytes 10 to 19. The sizes 40 and 64 move that edge further
    // on.
    for (const size_t cache : {size_t{16}, size_t{40}, size_t{64}}) {
      auto source = trackmeta::FileByteSource::Open(file.Path(), cache);
      ASSERT_TRUE(source.has_value());
      TID3v2 partlyHeld;
      ASSERT_TRUE(partlyHeld.ReadFromSource(*source));
      EXPECT_EQ(Fields(partlyHeld), Fields(inPlace)) << cache;
    }
    EXPECT_EQ(Fields(inPlace), Fields(pieceByPiece));
  }
}

TEST(ID3v2ReadOther, InputOutputFailures) {
  const std::string first = Frame23("TIT2", AnsiText("Song"));
  const std::string bytes = Tag(3, first + Frame23("TPE1", AnsiText("Band")), 50) + Audio(100);
  TID3v2 tag;
  trackmeta::MemoryByteSource whole(Span(bytes));
  ASSERT_TRUE(tag.ReadFromSource(whole));
  ASSERT_EQ(tag.Artist(), "Band");

  // A header that cannot be read fails the read and leaves the reset state.
  FailingByteSource badHeader(bytes, 9, 10);
  EXPECT_FALSE(tag.ReadFromSource(badHeader));
  // Only byte 9, the last of the tag header, is unreadable. The object still held the fields of
  // the good read before, so equality with a new TID3v2 shows that they were cleared.
  EXPECT_EQ(Fields(tag), Fields(TID3v2{}));

  // A failure in the frame scan ends it; the frames before it stay.
  const auto secondFrame = static_cast<int64_t>(10 + first.size());
  FailingByteSource badSecondFrame(bytes, secondFrame, secondFrame + 1);
  // The first byte of the second frame's header fails, yet the read counts as a success: a true
  // result does not promise that every frame was seen.
  EXPECT_TRUE(tag.ReadFromSource(badSecondFrame));
  EXPECT_TRUE(tag.Exists());
  EXPECT_EQ(tag.Title(), "Song");
  EXPECT_EQ(tag.Artist(), "");

  // So does one in a frame's text: the frames behind it are not read.
  const std::string three = Tag(3, first + Frame23("TPE1", AnsiText("Band")) + Frame23("TALB", AnsiText("Disc")), 50) +
                            Audio(100);
  // The frame header takes 10 bytes and the encoding byte one, so offset 12 is the second letter
  // of "Band". The text breaks off inside, which must leave the artist empty and not partly
  // filled.
  FailingByteSource badSecondText(three, secondFrame + 12, secondFrame + 13);
  EXPECT_TRUE(tag.ReadFromSource(badSecondText));
  EXPECT_EQ(tag.Title(), "Song");
  EXPECT_EQ(tag.Artist(), "");
  EXPECT_EQ(tag.Album(), "");
  // Reading the same bytes without a failure finds the album, so its absence before came from the
  // failure and not from a badly built frame.
  trackmeta::MemoryByteSource allThree(Span(three));
  ASSERT_TRUE(tag.ReadFromSource(allThree));
  EXPECT_EQ(tag.Album(), "Disc");
}

}  // namespace
