// SPDX-License-Identifier: GPL-3.0-or-later
// TID3v2 saving: tag sizes in place and rebuilt, the written 2.3 layout,
// frames carried from the old tag, and failures that must leave the file
// as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "platform/testsupport/ScratchVolume.h"
#include "ID3v2.h"
#include "platform/FileAttributes.h"
#include "testsupport/IndependentReaders.h"

namespace {

using namespace std::string_literals;
using namespace trackmeta::id3::testing;
using trackmeta::TID3v2;

// A frame as the writer lays it out: 2.3 header, encoding byte 0, text.
std::string Written(std::string_view id, std::string_view text) {
  // No zero closes the text, so "Old" makes a frame of 10 + 1 + 3 = 14 bytes, and the sizes in the
  // tables below count on that. A zero inside the text is kept, because the view carries its
  // length.
  return Frame23(id, "\0"s + std::string(text));
}

// A written tag: 2.3 header with flags 0, the frames, zeros up to `total`.
std::string WrittenTag(const std::string& frames, size_t total) {
  // The size field leaves out the 10 header bytes and is syncsafe: a total of 4096 is stored as
  // 4086, whose last two bytes are 0x1F and 0x76.
  std::string tag = "ID3\x03\0\0"s + Syncsafe32(static_cast<uint32_t>(total - 10)) + frames;
  // This never shortens the tag: if the frames already exceed the total, they stay whole and the
  // comparison shows the difference in length.
  tag.resize(std::max(tag.size(), total), '\0');
  return tag;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A written tag as mutagen reads it: a 2.3 tag, whose frames mutagen lists by
// its keys with their stored values (GBK text comes back as its bytes).
testsupport::MutagenId3Tag MutagenRead(const std::string& path) {
  const auto tag = testsupport::ReadId3WithMutagen(path);
  if (!tag) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty tag goes back to the caller.
    ADD_FAILURE() << "mutagen finds no ID3v2 tag in " << path;
    return {};
  }
  // The saved tag must be version 2.3 whatever version the old one had.
  EXPECT_EQ(tag->version, 3);
  return *tag;
}

std::map<std::string, std::string> MutagenFrames(const std::string& path) { return MutagenRead(path).frames; }

struct Saved {
  std::string bytes;
  testsupport::MutagenId3Tag mutagen;
};

// Reads the tag of a file holding `original`, sets the title when one is
// given, saves, and returns the file's new bytes and what mutagen reads.
Saved SavedWithTitle(const std::string& original, const std::string& title) {
  TagFile file(original);
  TID3v2 tag;
  EXPECT_TRUE(tag.ReadFromFile(file.Path()));
  // With an empty title no setter is called, so the save has no changed field and must put back
  // what was read.
  if (!title.empty()) tag.SetTitle(title);
  EXPECT_TRUE(tag.SaveToFile(file.Path()));
  // The temporary file of a rebuild is named after the path with "~" added, and it must not
  // outlive the save.
  EXPECT_FALSE(Exists(file.Path() + "~"));
  return {file.Bytes(), MutagenRead(file.Path())};
}

struct SizeCase {
  const char* name;
  std::string oldTag;  // what stands before the audio
  std::string title;   // set after reading; empty = left as read
  std::string expectedTag;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// With the 10-byte tag header these frames fill exactly 300 bytes, which gives the exact-fit case
// a tag without padding.
const std::string kFrames300 = Written("TIT2", std::string(279, 'N'));  // 290 bytes

const std::string kOld22 =
    Tag(2, Frame22("TT2", AnsiText("Song")) + Frame22("TP1", AnsiText("Band")) +
               Frame22("PIC", "\0PNG\x03\0"s + std::string(50, '\x89')),
        200);
const std::string kOld24 = Tag(4, Frame24("TDRC", AnsiText("2004-05-06")), 100);
// The extended header takes 10 bytes here. The saved tag has none and its flags are 0; since the
// tag keeps its old length, the freed bytes become padding.
const std::string kOldExtended =
    Tag(3, BigEndian32(6) + "\0\0"s + BigEndian32(0) + Frame23("TIT2", AnsiText("Song")), 100,
        0x40);

// The last argument of WrittenTag gives the size each save must end with. "Longer title" needs 10
// + 11 + 12 = 33 bytes where the old tag has 24, so the tag is rebuilt at 4096; a title of 5000
// letters needs 5021 and gets no padding. The date 2004-05-06 becomes the year "2004" and "0605",
// because TDAT holds the day before the month.
const SizeCase kSizeCases[] = {
    {"NoTagNoFields", "", "", WrittenTag("", 4096)},
    {"NoTagThreeLetterTitle", "", "Abc", WrittenTag("TIT2\0\0\0\x04\0\0\0Abc"s, 4096)},
    {"InPlaceKeepsTheOldLength", Tag(3, Written("TIT2", "Old"), 2048 - 10 - 14),
     std::string(279, 'N'), WrittenTag(kFrames300, 2048)},
    {"InPlaceIntoAnExactFit", Tag(3, kFrames300), std::string(279, 'M'),
     WrittenTag(Written("TIT2", std::string(279, 'M')), 300)},
    {"OversizedTagRebuiltTo4096", Tag(3, Written("TIT2", "Old"), 5000 - 10 - 14), "",
     WrittenTag(Written("TIT2", "Old"), 4096)},
    {"TooSmallTagRebuiltTo4096", Tag(3, Written("TIT2", "Old")), "Longer title",
     WrittenTag(Written("TIT2", "Longer title"), 4096)},
    {"FramesOver4096WithoutPadding", "", std::string(5000, 'T'),
     WrittenTag(Written("TIT2", std::string(5000, 'T')), 10 + 11 + 5000)},
    // Unchanged frames go back as stored, in their 2.3 form.
    {"Version22BecomesVersion23WithEveryFrame", kOld22, "",
     WrittenTag(Frame23("TIT2", AnsiText("Song")) + Frame23("TPE1", AnsiText("Band")) +
                    Frame23("APIC", "\0image/png\0\x03\0"s + std::string(50, '\x89')),
                kOld22.size())},
    {"ExtendedHeaderTagKeepsItsFields", kOldExtended, "",
     WrittenTag(Frame23("TIT2", AnsiText("Song")), kOldExtended.size())},
    {"RecordingTimeWrittenAsYearAndDate", kOld24, "",
     WrittenTag(Written("TYER", "2004") + Written("TDAT", "0605"), kOld24.size())},
};

class ID3v2SaveSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ID3v2SaveSize, WritesTheExpectedTagAndKeepsTheAudio) {
  const SizeCase& c = GetParam();
  const std::string audio = Audio(3000);
  const auto [bytes, mutagen] = SavedWithTitle(c.oldTag + audio, c.title);
  // The size from mutagen takes in the tag header, so it is compared with the whole expected tag.
  EXPECT_EQ(mutagen.size, static_cast<int64_t>(c.expectedTag.size()));
  if (!c.title.empty()) {
    EXPECT_EQ(mutagen.frames.count("TIT2") ? mutagen.frames.at("TIT2") : "", c.title);
  }
  // The sizes must agree before the parts are cut out, because substr throws when its start lies
  // behind the end of the string.
  ASSERT_EQ(bytes.size(), c.expectedTag.size() + audio.size());
  EXPECT_EQ(bytes.substr(0, c.expectedTag.size()), c.expectedTag);
  // The comparison stands inside EXPECT_TRUE so that a failure prints a short message and not
  // thousands of audio bytes.
  EXPECT_TRUE(bytes.substr(c.expectedTag.size()) == audio) << "audio changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, ID3v2SaveSize, testing::ValuesIn(kSizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ID3v2Save, RoundTripOfEveryWritableField) {
  const std::string audio = Audio(5000);
  // No setter below touches these six frames, so they test what is carried over. The old tag has
  // no padding, so the seven added frames cannot fit and the file is rebuilt with a 4096-byte tag.
  TagFile file(Tag(3, Written("TCOM", "Composer") + Written("TENC", "Enc") +
                          Written("TCOP", "Copy") + Written("TLAN", "chi") +
                          Frame23("WXXX", "\0\0http://x.y/"s) + Written("TOPE", "Orig")) +
               audio);
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  tag.SetTitle(" " + kGbkZhongWen + " ");
  tag.SetArtist("Artist " + kGbkZhongWen);
  tag.SetAlbum(kGbkFang);
  tag.SetTrack(7);
  tag.SetYear("2001");
  tag.SetGenre("Pop");
  tag.SetComment("Note " + kGbkZhongWen);
  ASSERT_TRUE(tag.SaveToFile(file.Path()));

  // The changed fields come first, then the untouched frames in their old order. The blanks set
  // around the title are gone. The comment gets the language "eng" and an empty description, whose
  // closing zero stands before "Note".
  const std::string expectedFrames =
      Written("TIT2", kGbkZhongWen) + Written("TPE1", "Artist " + kGbkZhongWen) +
      Written("TALB", kGbkFang) + Written("TRCK", "7") + Written("TYER", "2001") +
      Written("TCON", "Pop") + Written("COMM", "eng\0Note "s + kGbkZhongWen) +
      Written("TCOM", "Composer") + Written("TENC", "Enc") + Written("TCOP", "Copy") +
      Written("TLAN", "chi") + Written("WXXX", "\0http://x.y/"s) + Written("TOPE", "Orig");
  const std::string bytes = file.Bytes();
  EXPECT_EQ(bytes.substr(0, 4096), WrittenTag(expectedFrames, 4096));
  EXPECT_TRUE(bytes.substr(4096) == audio);

  TID3v2 again;
  ASSERT_TRUE(again.ReadFromFile(file.Path()));
  EXPECT_EQ(again.VersionID(), 3);
  EXPECT_EQ(again.Size(), 4096);
  EXPECT_EQ(again.Title(), kGbkZhongWen);
  EXPECT_EQ(again.Artist(), "Artist " + kGbkZhongWen);
  EXPECT_EQ(again.Album(), kGbkFang);
  EXPECT_EQ(again.Track(), 7);
  EXPECT_EQ(again.Year(), "2001");
  EXPECT_EQ(again.Genre(), "Pop");
  EXPECT_EQ(again.Comment(), "Note " + kGbkZhongWen);
  EXPECT_EQ(again.Link(), "http://x.y/");
  EXPECT_EQ(again.Composer(), "Composer");

  // What follows the frame id in a key tells frames of one kind apart: an empty description and
  // the language for COMM, an empty description for WXXX.
  const std::map<std::string, std::string> expected = {
      {"TIT2", kGbkZhongWen},     {"TPE1", "Artist " + kGbkZhongWen},
      {"TALB", kGbkFang},         {"TRCK", "7"},
      {"TYER", "2001"},           {"TCON", "Pop"},
      {"COMM::eng", "Note " + kGbkZhongWen},
      {"TCOM", "Composer"},       {"TENC", "Enc"},
      {"TCOP", "Copy"},           {"TLAN", "chi"},
      {"WXXX:", "http://x.y/"},   {"TOPE", "Orig"}};
  EXPECT_EQ(MutagenFrames(file.Path()), expected);
}

TEST(ID3v2Save, SavingLeavesTheObjectAsRead) {
  TagFile file(Audio(1000));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  tag.SetTitle("T");
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  // The object still describes the file as it was read, without a tag. A caller that wants the new
  // size has to read the file again, as the round trip does.
  EXPECT_FALSE(tag.Exists());
  EXPECT_EQ(tag.Size(), 0);
  EXPECT_EQ(tag.Title(), "T");
}

// Modified compares with the fields as read (or as saved), not with the
// value set before; a new read starts over.
TEST(ID3v2Save, ModifiedMeansDifferentFromTheRead) {
  const std::string bytes = Tag(3, Frame23("TIT2", AnsiText("Read")), 20) + Audio(100);
  trackmeta::MemoryByteSource source(Span(bytes));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromSource(source));
  tag.SetTitle("Read");
  EXPECT_FALSE(tag.Modified());
  tag.SetTitle("Other");
  EXPECT_TRUE(tag.Modified());
  tag.SetTitle("Read");
  EXPECT_FALSE(tag.Modified());
  tag.SetTrack(4);
  EXPECT_TRUE(tag.Modified());
  tag.TakeSavedAsRead();
  EXPECT_FALSE(tag.Modified());
  // 0 is the track number from the read, but TakeSavedAsRead has made 4 the value to compare with,
  // so going back to 0 is a change.
  tag.SetTrack(0);
  EXPECT_TRUE(tag.Modified());
  ASSERT_TRUE(tag.ReadFromSource(source));
  EXPECT_FALSE(tag.Modified());
  EXPECT_EQ(tag.Title(), "Read");
}

TEST(ID3v2Save, Utf8TitleSurvivesASaveOfTheArtist) {
  TagFile file(Tag(4, Frame24("TIT2", "\x03\xE4\xB8\xAD\xE6\x96\x87\0"s) +
                          Frame24("TPE1", AnsiText("Old")),
                   500) +
               Audio(1000));
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file.Path()));
  // Only the artist is set, so the title must be converted from its stored frame. Written from the
  // GBK text that Title returns, it would reach mutagen as GBK bytes and not as the Unicode text
  // expected below.
  tag.SetArtist("New");
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  TID3v2 again;
  ASSERT_TRUE(again.ReadFromFile(file.Path()));
  EXPECT_EQ(again.Title(), kGbkZhongWen);
  EXPECT_EQ(again.Artist(), "New");
  const auto frames = MutagenFrames(file.Path());
  EXPECT_EQ(frames.count("TIT2") ? frames.at("TIT2") : "", "\xE4\xB8\xAD\xE6\x96\x87");  // kept in Unicode
  EXPECT_EQ(frames.count("TPE1") ? frames.at("TPE1") : "", "New");
}

TEST(ID3v2Save, SettersTrimBothEnds) {
  TID3v2 tag;
  // The s suffix keeps the closing zero in the string, so the setter has to strip it along with
  // the tab and the blanks.
  tag.SetTitle("\t Title \0"s);
  tag.SetComment("  ");
  tag.SetGenre(" Rock\n");
  EXPECT_EQ(tag.Title(), "Title");
  EXPECT_EQ(tag.Comment(), "");
  EXPECT_EQ(tag.Genre(), "Rock");
}

// Frames not changed ride along, in their 2.3 form, after the changed ones.
struct CarryCase {
  const char* name;
  std::string oldTag;
  std::string carried;  // expected, as 2.3 frames
  std::vector<std::string> carriedKeys;  // mutagen's keys of the carried frames
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

// An encoding byte, the MIME type with its zero, picture type 3, an empty description and 200
// bytes of image make 213 bytes.
const std::string kPicture = "\0image/png\0\x03\0"s + std::string(200, '\x89');
// At 6013 bytes this picture cannot fit in a 4096-byte tag, so the tag has to grow beyond that
// size.
const std::string kBigPicture = "\0image/png\0\x03\0"s + std::string(6000, '\x89');

// Group 7, then "Band ü" in UTF-16 with its byte-order mark.
const std::string kGroupedUtf16Band = "\x07\x01\xFF\xFE" "B\0a\0n\0d\0 \0\xFC\0\0\0"s;

// Frame flags sit at other places in 2.4 than in 2.3, so they are moved and not copied: 0x40 in
// the first byte becomes 0x80, and the group flag 0x40 in the second becomes 0x20. The 2.4 flag
// 0x01 announces a four-byte data length, here 12 for the bytes behind it; in the 2.3 form both
// the flag and the length are gone. A frame cut by the tag's end is dropped on saving, although
// the reader still shows the text of a cut title.
const CarryCase kCarryCases[] = {
    {"Version23ByteForByte",
     Tag(3, Frame23("TIT2", AnsiText("Old")) + Frame23("APIC", kPicture, 0x20, 0) +
                Frame23("PRIV", "owner\0data"s) + Frame23("TXXX", "\0user\0value"s),
         1000),
     Frame23("APIC", kPicture, 0x20, 0) + Frame23("PRIV", "owner\0data"s) +
         Frame23("TXXX", "\0user\0value"s),
     {"APIC:", "PRIV:owner:data", "TXXX:user"}},
    {"Version23BigPictureForcesRebuild",
     Tag(3, Frame23("APIC", kBigPicture) + Frame23("TIT2", AnsiText("Old")), 100),
     Frame23("APIC", kBigPicture), {"APIC:"}},
    {"Version24SizeAndFlagsBecome23Form",
     Tag(4, Frame24("APIC", kPicture, 0x40, 0) +
                Frame24("USLT", Syncsafe32(12) + "\0engd\0lyrics"s, 0, 0x01) + Frame24("POPM", "me\0\xFF"s),
         300),
     Frame23("APIC", kPicture, 0x80, 0) + Frame23("USLT", "\0engd\0lyrics"s) + Frame23("POPM", "me\0\xFF"s),
     {"APIC:", "USLT:d:eng", "POPM:me"}},
    {"Version22PictureBecomesApic", Tag(2, Frame22("PIC", "\0PNG\x03\0"s + kPicture), 100),
     Frame23("APIC", "\0image/png\0\x03\0"s + kPicture), {"APIC:"}},
    // Text behind a group byte is converted like any other: UTF-8 is not a
    // 2.3 encoding. (Mutagen reads the group byte as the encoding and drops
    // the frame, so it shows none.)
    {"Version23GroupedUtf8TextBecomesUtf16",
     Tag(3, Frame23("TIT2", AnsiText("Old")) + Frame23("TPE2", "\x07\x03" "Band \xC3\xBC\0"s, 0, 0x20), 200),
     Frame23("TPE2", kGroupedUtf16Band, 0, 0x20), {}},
    {"Version24GroupedUtf8TextBecomesUtf16", Tag(4, Frame24("TPE2", "\x07\x03" "Band \xC3\xBC\0"s, 0, 0x40), 200),
     Frame23("TPE2", kGroupedUtf16Band, 0, 0x20), {}},
    {"CutFrameDropped", Tag(3, "APIC"s + BigEndian32(5000) + "\0\0"s + kPicture), "", {}},
};

class ID3v2Carry : public testing::TestWithParam<CarryCase> {};

TEST_P(ID3v2Carry, UnknownFramesFollowTheKnownOnes) {
  const CarryCase& c = GetParam();
  const std::string audio = Audio(2000);
  const auto [bytes, mutagen] = SavedWithTitle(c.oldTag + audio, "New");
  const std::string frames = Written("TIT2", "New") + c.carried;
  // The old length is kept when the new tag fits into it and it is at most 4096. With the big
  // picture the frames take 14 + 6023 bytes, so the total is 6047 and no padding follows.
  const bool inPlace = c.oldTag.size() >= 10 + frames.size() && c.oldTag.size() <= 4096;
  const size_t total = inPlace ? c.oldTag.size() : std::max<size_t>(4096, 10 + frames.size());
  ASSERT_EQ(bytes.size(), total + audio.size());
  EXPECT_TRUE(bytes.substr(0, total) == WrittenTag(frames, total));
  EXPECT_TRUE(bytes.substr(total) == audio);
  std::vector<std::string> keys{"TIT2"};
  keys.insert(keys.end(), c.carriedKeys.begin(), c.carriedKeys.end());
  std::vector<std::string> mutagenKeys;
  for (const auto& [key, value] : mutagen.frames) mutagenKeys.push_back(key);
  // The keys from mutagen come in key order and not in the order of the file, so the expected ones
  // are sorted to match. The order in the file is covered by the byte comparison.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(mutagenKeys, keys);
  // A second save keeps them again, now from the 2.3 tag just written.
  EXPECT_TRUE(SavedWithTitle(bytes, "").bytes == bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ID3v2Carry, testing::ValuesIn(kCarryCases),
                         [](const testing::TestParamInfo<CarryCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ID3v2Save, TagClaimingMoreThanTheFileKeepsEveryByte) {
  // Four bytes of 0x7F are the largest syncsafe size, 268435455, in a file of about 500 bytes.
  const std::string original = "ID3\x03\0\0\x7F\x7F\x7F\x7F"s + Audio(500);
  TagFile file(original);
  TID3v2 tag;
  tag.SetTitle("T");
  ASSERT_TRUE(tag.SaveToFile(file.Path()));
  const std::string bytes = file.Bytes();
  EXPECT_EQ(bytes.substr(0, 4096), WrittenTag(Written("TIT2", "T"), 4096));
  // A header with an impossible size is not taken for a tag that may be replaced: the new tag goes
  // in front, and the old bytes follow with that header included.
  EXPECT_TRUE(bytes.substr(4096) == original);
  EXPECT_EQ(MutagenFrames(file.Path()), (std::map<std::string, std::string>{{"TIT2", "T"}}));
}

TEST(ID3v2Save, ReadOnlyFileIsWrittenAndLosesTheAttribute) {
  // The two old tags lead to the two ways of saving: without one the file is rebuilt, and with
  // 1010 bytes the title is written in place. Both have to get past the attribute.
  for (const std::string& oldTag : {std::string(), Tag(3, "", 1000)}) {
    TagFile file(oldTag + Audio(800));
    ASSERT_TRUE(platform::SetFileAttributes(file.Path(), platform::kFileAttributeReadOnly));
    TID3v2 tag;
    tag.SetTitle("T");
    EXPECT_TRUE(tag.SaveToFile(file.Path())) << oldTag.size();
    EXPECT_FALSE(platform::GetFileAttributes(file.Path()) & platform::kFileAttributeReadOnly);
    TID3v2 again;
    ASSERT_TRUE(again.ReadFromFile(file.Path()));
    EXPECT_EQ(again.Title(), "T");
    EXPECT_EQ(MutagenFrames(file.Path()), (std::map<std::string, std::string>{{"TIT2", "T"}}));
  }
}

TEST(ID3v2Save, MissingOrHeaderlessFileFails) {
  TagFile tiny("ID3\x03"s);
  const std::string missing = tiny.Folder() + "/missing.mp3";
  TID3v2 tag;
  tag.SetTitle("T");
  // Saving to a path without a file fails and must not create one, neither under that name nor
  // under the temporary one.
  EXPECT_FALSE(tag.SaveToFile(missing));
  EXPECT_FALSE(Exists(missing));
  EXPECT_FALSE(Exists(missing + "~"));
  // Four bytes are too few for a 10-byte tag header, so the save gives up before it changes the
  // file.
  EXPECT_FALSE(tag.SaveToFile(tiny.Path()));
  EXPECT_EQ(tiny.Bytes(), "ID3\x03"s);
  EXPECT_FALSE(Exists(tiny.Path() + "~"));
}

// A rebuild goes through a temporary file and a rename; when it fails the
// original stays byte-identical and no temporary file is left behind.
TEST(ID3v2Save, FailedRebuildLeavesTheOriginal) {
  // An old tag of more than 4096 bytes forces a rebuild even though "New" would fit into it. The
  // rebuild is what needs the temporary file whose failures are tested here.
  const std::string original = Tag(3, Frame23("TIT2", AnsiText("Old")), 5000) + Audio(20000);
  TID3v2 tag;
  tag.SetTitle("New");

  {
    TagFile file(original);
    std::string whyNot;
    auto lock = platformtest::LockedFolder::Lock(file.Folder(), whyNot);  // no new entry can be made
    // GTEST_SKIP returns from the function, so where the folder cannot be locked the size-limit
    // half below is skipped too.
    if (!lock) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(tag.SaveToFile(file.Path()));
    lock.reset();
    EXPECT_TRUE(file.Bytes() == original);
    EXPECT_EQ(platformtest::FolderListing(file.Folder()), "track.mp3\n");
  }
  {
    TagFile file(original);
    {
      // The rebuilt file needs 4096 + 20000 bytes, so the limit stops the writing part way. The
      // inner block ends the limit before the checks that follow.
      testsupport::FileSizeLimit limit(10000);  // the temporary file cannot grow past this
      EXPECT_FALSE(tag.SaveToFile(file.Path()));
    }
    EXPECT_TRUE(file.Bytes() == original);
    EXPECT_EQ(platformtest::FolderListing(file.Folder()), "track.mp3\n");
  }
}

}  // namespace
