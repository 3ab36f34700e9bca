// SPDX-License-Identifier: GPL-3.0-or-later
// TOggVorbis reading streams built in the test: properties, comments,
// malformed input, and files that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "OggFileInfo.h"
#include "OggTestFile.h"
#include "OggVorbis.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

using trackmeta::ogg::FindLastGranule;
using trackmeta::ogg::ReadFileInfo;
using trackmeta::ogg::TOggFileInfo;
using trackmeta::MemoryByteSource;
using trackmeta::TOggVorbis;
using trackmeta::ogg::testing::Bytes;
using trackmeta::ogg::testing::StreamLayout;

namespace {

// EXPECT_TRUE records a failed read but still returns the object, because ASSERT_TRUE cannot be
// used in a function that returns a value. The source is gone by the time the tests call the
// getters.
TOggVorbis Read(const Bytes& file) {
  MemoryByteSource source(file);
  TOggVorbis ogg;
  EXPECT_TRUE(ogg.ReadFromSource(source));
  return ogg;
}

}  // namespace

// The granule position is 64 bits: streams past 2^32 samples (27 hours at
// 44.1 kHz) have their whole length.
TEST(OggReader, AGranulePastThirtyTwoBitsGivesTheFullLength) {
  // 2^32 is 4,294,967,296, so a count cut to 32 bits would come out as 705,032,704 samples, about
  // 4.4 hours instead of 31.5.
  const uint64_t samples = 5'000'000'000;
  const TOggVorbis ogg = Read(trackmeta::ogg::testing::BuildStream(StreamLayout{}, 4'000'000, samples));
  EXPECT_EQ(ogg.Samples(), samples);
  EXPECT_NEAR(ogg.Duration(), 113378.6848, 1e-4);  // 31.5 hours at 44100 Hz
}

// 8,820,000 samples at 44,100 Hz last 200 s, and 4,000,000 bytes * 8 / 200 s is 160,000 bit/s,
// reported as 160. The measured rate comes from size and length, the nominal 128 from the header,
// so the two must not be mixed up.
TEST(OggReader, FourMillionByteExampleLasts200SecondsAt160) {
  const Bytes file = trackmeta::ogg::testing::BuildStream(StreamLayout{}, 4'000'000, 8'820'000);
  // The expected bit rate is worked out from this exact size, so a wrong size stops the test here.
  ASSERT_EQ(file.size(), 4'000'000u);
  const TOggVorbis ogg = Read(file);
  EXPECT_EQ(ogg.Samples(), 8'820'000u);
  EXPECT_DOUBLE_EQ(ogg.Duration(), 200.0);
  EXPECT_EQ(ogg.BitRate(), 160);
  EXPECT_EQ(ogg.BitRateNominal(), 128);
  EXPECT_TRUE(ogg.Valid());
}

// A successful read and Valid() are separate answers: Read expects true for all of these rows,
// even those whose channel count or rate makes Valid() false. The odd values are still reported as
// they were read, such as 7 channels.
TEST(OggReader, PropertiesFromTheIdentificationHeader) {
  struct Case {
    uint8_t channels;
    uint32_t rate;
    int32_t nominal;
    uint16_t expectedRate;
    uint16_t expectedNominal;
    bool valid;
  };
  // The rate is kept in 16 bits, so 96000 becomes 96000 - 65536 = 30464 and 65536 becomes 0. The
  // nominal rate is given in thousands, with exact halves going to the even neighbour, and a
  // negative one reads as 0.
  const Case cases[] = {
      {2, 96000, 192000, 30464, 192, true},  // low 16 bits of the rate
      {1, 22050, 64500, 22050, 64, true},    // 64.5 rounds to even
      {1, 22050, 65500, 22050, 66, true},    // 65.5 rounds to even
      {2, 44100, -1, 44100, 0, true},
      {7, 44100, 128000, 44100, 128, false},  // more than six channels
      {0, 44100, 128000, 44100, 128, false},
      {2, 65536, 128000, 0, 128, false},      // low 16 bits are 0
  };
  for (const auto& c : cases) {
    StreamLayout layout;
    layout.channels = c.channels;
    layout.sampleRate = c.rate;
    layout.nominalBitRate = c.nominal;
    // The last granule is three times the full header rate, not the 16-bit one, so the stream is
    // three seconds long by its own header.
    const TOggVorbis ogg = Read(trackmeta::ogg::testing::BuildStream(layout, 100'000, 3 * c.rate));
    EXPECT_EQ(ogg.Channels(), c.channels) << c.rate;
    EXPECT_EQ(ogg.SampleRate(), c.expectedRate) << c.rate;
    EXPECT_EQ(ogg.BitRateNominal(), c.expectedNominal) << c.nominal;
    EXPECT_EQ(ogg.Valid(), c.valid) << int(c.channels) << " " << c.rate;
  }
}

TEST(OggReader, CommentFieldsFeedTheProperties) {
  StreamLayout layout;
  // The list mixes a repeated name in another case, an empty ARTIST that must give way to
  // PERFORMER, a track number too big for one byte, and a name with no property of its own.
  layout.fields = {"TITLE=First", "ARTIST=", "PERFORMER=The Performer", "title=Second", "tracknumber=300",
                 "DATE=1999", "GENRE=Jazz", "DESCRIPTION=Desc", "replaygain_track_gain=-1 dB", "Album=Alb"};
  const TOggVorbis ogg = Read(trackmeta::ogg::testing::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Title(), "Second");
  EXPECT_EQ(ogg.Artist(), "The Performer");
  EXPECT_EQ(ogg.Album(), "Alb");
  // The track number is held in one byte: 300 - 256 = 44.
  EXPECT_EQ(ogg.Track(), 44);
  EXPECT_EQ(ogg.Date(), "1999");
  EXPECT_EQ(ogg.Genre(), "Jazz");
  EXPECT_EQ(ogg.Comment(), "Desc");
  // Only the item without a property lands here, with its name upper-cased. PERFORMER and
  // DESCRIPTION were used as fallbacks and are not repeated.
  EXPECT_EQ(ogg.ExtraFields(), "REPLAYGAIN_TRACK_GAIN=-1 dB");
}

TEST(OggReader, ArtistAndCommentWinOverTheirFallbacks) {
  StreamLayout layout;
  // The fallbacks stand first on purpose, so a reader that simply took the first item found would
  // fail.
  layout.fields = {"PERFORMER=P", "ARTIST=A", "DESCRIPTION=D", "COMMENT=C"};
  const TOggVorbis ogg = Read(trackmeta::ogg::testing::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Artist(), "A");
  EXPECT_EQ(ogg.Comment(), "C");
}

// The limit counts the whole item, name and equals sign included: "COMMENT=" takes 8 of the 250
// bytes and leaves 242 for the value. The next item must still be found, so the reader has to move
// on by the stored length of 408 bytes, not by the 250 it kept.
TEST(OggReader, LongFieldsAreHeldInTheirFirst250Bytes) {
  StreamLayout layout;
  layout.fields = {"COMMENT=" + std::string(400, 'c'), "TITLE=after"};
  const TOggVorbis ogg = Read(trackmeta::ogg::testing::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Comment(), std::string(250 - 8, 'c'));
  EXPECT_EQ(ogg.Title(), "after");
}

TEST(OggReader, Id3v2TagInFrontIsSkipped) {
  StreamLayout layout;
  layout.fields = {"TITLE=Behind a tag"};
  const Bytes stream = trackmeta::ogg::testing::BuildStream(layout, 60'000, 88200);
  const TOggVorbis plain = Read(stream);
  const TOggVorbis tagged = Read(trackmeta::ogg::testing::WithId3v2Tag(stream, 2048));
  EXPECT_EQ(tagged.ID3v2Size(), 2048u);
  EXPECT_EQ(tagged.Title(), "Behind a tag");
  EXPECT_EQ(tagged.Duration(), plain.Duration());
  // The tag must not count as audio: 60,000 bytes over 2 s give 240 kbit/s, while 2048 bytes more
  // would give 248.
  EXPECT_EQ(tagged.BitRate(), plain.BitRate());
}

TEST(OggReader, NoCommentHeaderStillReadsAsValid) {
  Bytes file = trackmeta::ogg::testing::BuildStream(StreamLayout{}, 60'000, 88200);
  // This first read only finds where the comment header lies, so that the test can spoil that one
  // byte without fixing an offset of its own.
  MemoryByteSource probe(file);
  TOggFileInfo info;
  ASSERT_TRUE(ReadFileInfo(probe, info));
  file[static_cast<size_t>(info.CommentHeaderPos())] = 5;  // not a comment header

  MemoryByteSource source(file);
  TOggFileInfo broken;
  ASSERT_TRUE(ReadFileInfo(source, broken));
  EXPECT_FALSE(broken.HasCommentHeader());
  // Zero stands for no tag here, so code that uses TagEndPos has to check HasCommentHeader()
  // first.
  EXPECT_EQ(broken.TagEndPos, 0);
  const TOggVorbis ogg = Read(file);
  EXPECT_TRUE(ogg.Valid());
  EXPECT_EQ(ogg.Title(), "");
}

TEST(OggReader, NotOggOrNotVorbisIsRefused) {
  const Bytes good = trackmeta::ogg::testing::BuildStream(StreamLayout{}, 60'000, 88200);
  // A refusal has to do two things: return false, and leave the properties at zero or empty, so
  // that no half-read values remain.
  const auto refused = [](Bytes file) {
    MemoryByteSource source(file);
    TOggVorbis ogg;
    const bool read = ogg.ReadFromSource(source);
    return !read && ogg.Channels() == 0 && ogg.SampleRate() == 0 && ogg.FileSize() == 0 && ogg.Title().empty();
  };
  Bytes notOgg = good;
  notOgg[0] = 'X';
  Bytes notVorbis = good;
  // The page header takes 27 bytes and its one-entry segment table 1, so the packet starts at 28.
  // Its type byte comes first, then "vorbis", which puts the "o" at 28 + 2.
  notVorbis[28 + 2] = 'X';  // "vxrbis"
  EXPECT_TRUE(refused(notOgg));
  EXPECT_TRUE(refused(notVorbis));
  EXPECT_TRUE(refused({}));
  EXPECT_TRUE(refused(Bytes(good.begin(), good.begin() + 33)));  // cut inside the identification id
}

TEST(OggReader, TruncatedFilesNeverReadOutside) {
  StreamLayout layout;
  layout.fields = {"TITLE=t", "COMMENT=" + std::string(300, 'x')};
  const Bytes good = trackmeta::ogg::testing::BuildStream(layout, 20'000, 88200);
  // Every prefix reads without touching bytes outside it (checked by the
  // sanitizer build); those holding "OggS" and the identification id read.
  constexpr size_t kIdentificationIdEnd = 27 + 1 + 7;
  // The identification id ends at 27 + 1 + 7 = 35, so sizes 0 to 34 must be refused and 35 onwards
  // must read, however much of the rest is cut away.
  for (size_t size = 0; size <= 1200; ++size) {
    // Each prefix is a copy of its own. A view into the full stream would let a read past the cut
    // land on valid bytes and go unnoticed.
    const Bytes cut(good.begin(), good.begin() + size);
    MemoryByteSource source(cut);
    TOggVorbis ogg;
    EXPECT_EQ(ogg.ReadFromSource(source), size >= kIdentificationIdEnd) << size;
  }
}

// The properties an open fills (known fields decoded at once, the others
// only when asked) are those of the full read a save makes, for the
// fixtures and for every one of them with a byte of its comment pages
// changed or cut there; one object reads them all in turn, so nothing of
// a read may stay behind for the next, whether its other fields were
// asked for or not.
TEST(OggReader, AnOpenReadsWhatTheFullReadFinds) {
  const char* const names[] = {"mono_22050_q0.ogg", "stereo_44100_q3.ogg", "chinese_tags.ogg", "performer.ogg",
                               "two_titles.ogg",    "long_and_foreign.ogg", "id3v2_prefixed.ogg"};
  TOggVorbis ogg;
  bool askForExtras = false;
  const auto check = [&ogg, &askForExtras](const Bytes& file, const std::string& what) {
    MemoryByteSource full(file);
    TOggFileInfo info;
    const bool readFull = ReadFileInfo(full, info);
    MemoryByteSource source(file);
    ASSERT_EQ(ogg.ReadFromSource(source), readFull) << what;
    if (!readFull) return;
    using namespace trackmeta::ogg;
    const auto& f = info.FieldValues;
    EXPECT_EQ(ogg.Title(), f[kTitleField]) << what;
    EXPECT_EQ(ogg.Artist(), f[kArtistField].empty() ? f[kPerformerField] : f[kArtistField]) << what;
    EXPECT_EQ(ogg.Album(), f[kAlbumField]) << what;
    EXPECT_EQ(ogg.Track(), ParseTrackNumber(f[kTrackNumberField])) << what;
    EXPECT_EQ(ogg.Date(), f[kDateField]) << what;
    EXPECT_EQ(ogg.Genre(), f[kGenreField]) << what;
    EXPECT_EQ(ogg.Comment(), f[kCommentField].empty() ? f[kDescriptionField] : f[kCommentField]) << what;
    askForExtras = !askForExtras;
    if (askForExtras) {
      EXPECT_EQ(ogg.ExtraFields(), info.ExtraFields) << what;
    }
    EXPECT_EQ(ogg.Samples(), info.Samples) << what;
    EXPECT_EQ(ogg.ID3v2Size(), info.ID3v2Size) << what;
  };
  for (const char* name : names) {
    const std::string text = testsupport::ReadFileBytes(trackmeta::ogg::testing::DataFile(name));
    const Bytes file(text.begin(), text.end());
    MemoryByteSource probe(file);
    TOggFileInfo layout;
    ASSERT_TRUE(ReadFileInfo(probe, layout)) << name;
    check(file, name);
    // From the second page's header to a little behind the last field.
    const auto first = static_cast<size_t>(layout.SecondPagePos);
    const size_t last = std::min(file.size(), static_cast<size_t>(layout.TagEndPos) + 8);
    for (size_t at = first; at < last; ++at) {
      for (const int value : {0x00, 0x03, 0x3D, 0xC3, 0xE5, 0xFF}) {
        Bytes changed = file;
        changed[at] = static_cast<uint8_t>(value);
        check(changed, std::string(name) + " byte " + std::to_string(at) + " = " + std::to_string(value));
      }
      check(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at)),
            std::string(name) + " cut at " + std::to_string(at));
    }
  }
}

// With no sample count to divide by the rate, the length is estimated from the size of the whole
// file, so it is only as good as the nominal rate in the header.
TEST(FindLastGranule, ALongFinalPageFallsBackToTheNominalRate) {
  const Bytes file = trackmeta::ogg::testing::StreamWithFinalPage(20000);
  const TOggVorbis ogg = Read(file);
  EXPECT_EQ(ogg.Samples(), 0u);
  // The stereo stream's nominal 128 kbit/s is 16000 bytes a second.
  EXPECT_DOUBLE_EQ(ogg.Duration(), static_cast<double>(file.size()) / 16000);
}

// Read from a file, the comments and the last page come from the block the
// file is read in, or from reads of their own where they lie beyond it or
// are larger than it: the result is the one the same bytes give in memory.
TEST(TOggVorbisFile, AFileReadsAsItsBytesDoWhereverItsPartsLie) {
  struct Case {
    const char* what;
    size_t extraFieldSize;  // on the comment page, which holds up to 65025 bytes
    size_t id3v2Size;       // in front of the stream
    size_t fileSize;
  };
  const Case cases[] = {
      {"small", 10, 0, 9'000},
      {"comments larger than the block", 40'000, 0, 120'000},
      {"stream behind a tag larger than the block", 10, 20'000, 90'000},
      {"both", 50'000, 30'000, 200'000},
  };
  testsupport::TempDir dir;
  TOggVorbis fromFile;
  for (const auto& c : cases) {
    StreamLayout layout;
    layout.fields = {"TITLE=t", "LONG=" + std::string(c.extraFieldSize, 'x'), "ARTIST=a"};
    Bytes file = trackmeta::ogg::testing::BuildStream(layout, c.fileSize - c.id3v2Size, 88200);
    if (c.id3v2Size > 0) file = trackmeta::ogg::testing::WithId3v2Tag(file, c.id3v2Size);
    const std::string path = dir.File("file.ogg");
    testsupport::WriteFileBytes(path, file);
    const TOggVorbis fromMemory = Read(file);
    ASSERT_TRUE(fromFile.ReadFromFile(path)) << c.what;
    EXPECT_EQ(fromFile.Title(), "t") << c.what;
    EXPECT_EQ(fromFile.Artist(), "a") << c.what;
    EXPECT_EQ(fromFile.ExtraFields(), fromMemory.ExtraFields()) << c.what;
    EXPECT_EQ(fromFile.ExtraFields().size(), std::string("LONG=").size() + std::min<size_t>(c.extraFieldSize, 245))
        << c.what;
    EXPECT_EQ(fromFile.Samples(), 88200u) << c.what;
    EXPECT_EQ(fromFile.ID3v2Size(), c.id3v2Size) << c.what;
    EXPECT_EQ(fromFile.FileSize(), file.size()) << c.what;
  }
}

// Nothing throws: a file that cannot be opened is a false result that says
// so, and a file that is not Ogg Vorbis is one that does not.
TEST(TOggVorbisFile, AFileThatCannotBeOpenedIsFalseAndToldApart) {
  testsupport::TempDir dir;
  const std::string missing = dir.File("missing.ogg");
  const std::string notOgg = dir.File("not.ogg");
  testsupport::WriteFileBytes(notOgg, std::string(5000, 'x'));
  const std::string good = dir.File("good.ogg");
  testsupport::WriteFileBytes(good, trackmeta::ogg::testing::BuildStream(StreamLayout{}, 60'000, 88200));

  // One object goes through all the calls, so each result also shows that nothing is left over
  // from the call before: the properties of the good file, or the open failure of the missing one.
  TOggVorbis ogg;
  ASSERT_TRUE(ogg.ReadFromFile(good));
  EXPECT_FALSE(ogg.ReadFromFile(missing));
  EXPECT_TRUE(ogg.FileOpenFailed());
  EXPECT_EQ(ogg.Channels(), 0) << "the properties are reset";
  EXPECT_FALSE(ogg.ReadFromFile(notOgg));
  EXPECT_FALSE(ogg.FileOpenFailed());
  ASSERT_TRUE(ogg.ReadFromFile(good));
  EXPECT_FALSE(ogg.FileOpenFailed());

  EXPECT_FALSE(ogg.SaveTag(missing));
  EXPECT_TRUE(ogg.FileOpenFailed());
  // This file opens but holds no Ogg stream, so the save fails with the flag cleared again after
  // the missing file had set it.
  EXPECT_FALSE(ogg.SaveTag(notOgg));
  EXPECT_FALSE(ogg.FileOpenFailed());
  // A failed save must not create the file it was asked to change.
  EXPECT_FALSE(std::filesystem::exists(missing));
}
