// The reader on streams built in the test: properties, comments, the
// end-of-file granule search and malformed input.
#include <gtest/gtest.h>

#include "OggFileInfo.h"
#include "OggTestFile.h"
#include "OggVorbis.h"
#include "Errors.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

using namespace trackmeta::ogg;
using trackmeta::MemoryByteSource;
using ogg_test::Bytes;
using ogg_test::StreamLayout;

namespace {

TOggVorbis Read(const Bytes& file) {
  MemoryByteSource source(file);
  TOggVorbis ogg;
  EXPECT_TRUE(ogg.ReadFromSource(source));
  return ogg;
}

Bytes WithId3v2(const Bytes& stream, size_t tagSize) {
  const size_t body = tagSize - 10;
  Bytes file{'I', 'D', '3', 3, 0, 0, static_cast<uint8_t>((body >> 21) & 0x7F), static_cast<uint8_t>((body >> 14) & 0x7F),
             static_cast<uint8_t>((body >> 7) & 0x7F), static_cast<uint8_t>(body & 0x7F)};
  file.resize(tagSize, 0);
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

}  // namespace

// The granule position is 64 bits: streams past 2^32 samples (27 hours at
// 44.1 kHz) have their whole length.
TEST(OggReader, AGranulePastThirtyTwoBitsGivesTheFullLength) {
  const uint64_t samples = 5'000'000'000;
  const TOggVorbis ogg = Read(ogg_test::BuildStream(StreamLayout{}, 4'000'000, samples));
  EXPECT_EQ(ogg.Samples, samples);
  EXPECT_NEAR(ogg.Duration(), 113378.6848, 1e-4);  // 31.5 hours at 44100 Hz
}

TEST(OggReader, FourMillionByteExampleLasts200SecondsAt160) {
  const Bytes file = ogg_test::BuildStream(StreamLayout{}, 4'000'000, 8'820'000);
  ASSERT_EQ(file.size(), 4'000'000u);
  const TOggVorbis ogg = Read(file);
  EXPECT_EQ(ogg.Samples, 8'820'000u);
  EXPECT_DOUBLE_EQ(ogg.Duration(), 200.0);
  EXPECT_EQ(ogg.BitRate(), 160);
  EXPECT_EQ(ogg.BitRateNominal, 128);
  EXPECT_TRUE(ogg.Valid());
}

TEST(OggReader, PropertiesFromTheIdentificationHeader) {
  struct Case {
    uint8_t channels;
    uint32_t rate;
    int32_t nominal;
    uint16_t expectedRate;
    uint16_t expectedNominal;
    bool valid;
  };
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
    const TOggVorbis ogg = Read(ogg_test::BuildStream(layout, 100'000, 3 * c.rate));
    EXPECT_EQ(ogg.Channels, c.channels) << c.rate;
    EXPECT_EQ(ogg.SampleRate, c.expectedRate) << c.rate;
    EXPECT_EQ(ogg.BitRateNominal, c.expectedNominal) << c.nominal;
    EXPECT_EQ(ogg.Valid(), c.valid) << int(c.channels) << " " << c.rate;
  }
}

TEST(OggReader, CommentFieldsFeedTheProperties) {
  StreamLayout layout;
  layout.fields = {"TITLE=First", "ARTIST=", "PERFORMER=The Performer", "title=Second", "tracknumber=300",
                 "DATE=1999", "GENRE=Jazz", "DESCRIPTION=Desc", "replaygain_track_gain=-1 dB", "Album=Alb"};
  const TOggVorbis ogg = Read(ogg_test::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Title, "Second");
  EXPECT_EQ(ogg.Artist, "The Performer");
  EXPECT_EQ(ogg.Album, "Alb");
  EXPECT_EQ(ogg.Track, 44);
  EXPECT_EQ(ogg.Date, "1999");
  EXPECT_EQ(ogg.Genre, "Jazz");
  EXPECT_EQ(ogg.Comment, "Desc");
  EXPECT_EQ(ogg.ExtraFields, "REPLAYGAIN_TRACK_GAIN=-1 dB");
}

TEST(OggReader, ArtistAndCommentWinOverTheirFallbacks) {
  StreamLayout layout;
  layout.fields = {"PERFORMER=P", "ARTIST=A", "DESCRIPTION=D", "COMMENT=C"};
  const TOggVorbis ogg = Read(ogg_test::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Artist, "A");
  EXPECT_EQ(ogg.Comment, "C");
}

TEST(OggReader, LongFieldsAreHeldInTheirFirst250Bytes) {
  StreamLayout layout;
  layout.fields = {"COMMENT=" + std::string(400, 'c'), "TITLE=after"};
  const TOggVorbis ogg = Read(ogg_test::BuildStream(layout, 50'000, 88200));
  EXPECT_EQ(ogg.Comment, std::string(250 - 8, 'c'));
  EXPECT_EQ(ogg.Title, "after");
}

TEST(OggReader, Id3v2TagInFrontIsSkipped) {
  StreamLayout layout;
  layout.fields = {"TITLE=Behind a tag"};
  const Bytes stream = ogg_test::BuildStream(layout, 60'000, 88200);
  const TOggVorbis plain = Read(stream);
  const TOggVorbis tagged = Read(WithId3v2(stream, 2048));
  EXPECT_EQ(tagged.ID3v2Size, 2048u);
  EXPECT_EQ(tagged.Title, "Behind a tag");
  EXPECT_EQ(tagged.Duration(), plain.Duration());
  EXPECT_EQ(tagged.BitRate(), plain.BitRate());
}

TEST(OggReader, Id3v2SizeAddsTheFooterTakesSizeBytesWholeAndIgnoresATagPastTheEnd) {
  const Bytes stream = ogg_test::BuildStream(StreamLayout{}, 60'000, 88200);
  // The footer flag adds 10 bytes.
  Bytes footer = WithId3v2(stream, 1034);
  footer[5] = 0x10;
  footer.insert(footer.begin() + 1034, 10, 0);
  EXPECT_EQ(Read(footer).ID3v2Size, 1044u);
  // Size bytes are taken whole: 0x80 in the last one adds 128.
  Bytes highBit = WithId3v2(stream, 1034);
  ASSERT_EQ(highBit[9], 0);
  highBit[9] = 0x80;
  highBit.insert(highBit.begin() + 1034, 128, 0);
  EXPECT_EQ(Read(highBit).ID3v2Size, 1162u);
  // A size beyond the end of the file counts as 0: no Ogg stream at offset 0.
  Bytes huge = WithId3v2(stream, 1034);
  huge[6] = 0x7F;
  MemoryByteSource source(huge);
  EXPECT_EQ(ID3v2TagSize(source), 0);
  TOggVorbis ogg;
  EXPECT_FALSE(ogg.ReadFromSource(source));
}

TEST(OggReader, NoCommentHeaderStillReadsAsValid) {
  Bytes file = ogg_test::BuildStream(StreamLayout{}, 60'000, 88200);
  MemoryByteSource probe(file);
  TOggFileInfo info;
  ASSERT_TRUE(ReadFileInfo(probe, info));
  file[static_cast<size_t>(info.CommentHeaderPos())] = 5;  // not a comment header

  MemoryByteSource source(file);
  TOggFileInfo broken;
  ASSERT_TRUE(ReadFileInfo(source, broken));
  EXPECT_FALSE(broken.HasCommentHeader());
  EXPECT_EQ(broken.TagEndPos, 0);
  const TOggVorbis ogg = Read(file);
  EXPECT_TRUE(ogg.Valid());
  EXPECT_EQ(ogg.Title, "");
}

// The field count is bounded by the comment packet: bytes behind it are
// never read as fields.
TEST(OggReader, FieldCountBeyondTheFieldsEndsAtThePacketsEnd) {
  // A comment page that is the last thing in the file, claiming 1000 fields.
  const Bytes id = ogg_test::IdentificationPacket(2, 44100, 128000);
  Bytes file = ogg_test::BuildPage(0, 0, ogg_test::LacingFor(id.size()), id);
  Bytes comment = ogg_test::CommentPacket("v", {"TITLE=t", "ARTIST=a"});
  comment[7 + 4 + 1] = 0xE8;  // field count 1000
  comment[7 + 4 + 2] = 0x03;
  comment.pop_back();          // and no framing bit: the file just ends
  const Bytes page = ogg_test::BuildPage(44100 * 3, 1, ogg_test::LacingFor(comment.size()), comment);
  file.insert(file.end(), page.begin(), page.end());
  file.resize(file.size() + 20000, 0);  // audio that holds no page

  MemoryByteSource source(file);
  TOggFileInfo info;
  ASSERT_TRUE(ReadFileInfo(source, info));
  EXPECT_EQ(info.FieldCount, 1000u);
  EXPECT_EQ(info.Fields.size(), 2u) << "no more fields than the packet holds";
  EXPECT_EQ(info.FieldValues[kTitleField], "t");
  EXPECT_EQ(info.FieldValues[kArtistField], "a");
  EXPECT_EQ(info.Samples, 0u) << "the pages lie more than 12060 bytes before the end";
}

TEST(OggReader, NotOggOrNotVorbisIsRefused) {
  const Bytes good = ogg_test::BuildStream(StreamLayout{}, 60'000, 88200);
  const auto refused = [](Bytes file) {
    MemoryByteSource source(file);
    TOggVorbis ogg;
    const bool read = ogg.ReadFromSource(source);
    return !read && ogg.Channels == 0 && ogg.SampleRate == 0 && ogg.FileSize == 0 && ogg.Title.empty();
  };
  Bytes notOgg = good;
  notOgg[0] = 'X';
  Bytes notVorbis = good;
  notVorbis[28 + 2] = 'X';  // "vxrbis"
  EXPECT_TRUE(refused(notOgg));
  EXPECT_TRUE(refused(notVorbis));
  EXPECT_TRUE(refused({}));
  EXPECT_TRUE(refused(Bytes(good.begin(), good.begin() + 33)));  // cut inside the identification id
}

TEST(OggReader, TruncatedFilesNeverReadOutside) {
  StreamLayout layout;
  layout.fields = {"TITLE=t", "COMMENT=" + std::string(300, 'x')};
  const Bytes good = ogg_test::BuildStream(layout, 20'000, 88200);
  // Every prefix reads without touching bytes outside it (checked by the
  // sanitizer build); those holding "OggS" and the identification id read.
  constexpr size_t kIdentificationIdEnd = 27 + 1 + 7;
  for (size_t size = 0; size <= 1200; ++size) {
    const Bytes cut(good.begin(), good.begin() + size);
    MemoryByteSource source(cut);
    TOggVorbis ogg;
    EXPECT_EQ(ogg.ReadFromSource(source), size >= kIdentificationIdEnd) << size;
  }
}

namespace {

// A stream whose last page is `lastPageSize` bytes long, behind one small
// audio page of granule 1000.
Bytes StreamWithFinalPage(size_t lastPageSize) {
  Bytes file = ogg_test::BuildStream(StreamLayout{}, 0, 0);
  const Bytes audio = ogg_test::BuildPage(1000, 2, {100}, Bytes(100, 0x5A));
  file.insert(file.end(), audio.begin(), audio.end());
  const size_t segments = (lastPageSize - 27 + 255) / 256;
  const size_t body = lastPageSize - 27 - segments;
  Bytes lacing(segments - 1, 255);
  lacing.push_back(static_cast<uint8_t>(body - 255 * (segments - 1)));
  const Bytes last = ogg_test::BuildPage(5000, 3, lacing, Bytes(body, 0x5A));
  file.insert(file.end(), last.begin(), last.end());
  return file;
}

}  // namespace

TEST(FindLastGranule, SearchesTheLast12060Bytes) {
  struct Case {
    size_t lastPageSize;
    uint32_t expected;
  };
  // The last page's capture pattern lies at FileSize - size; it is found up
  // to 12060 bytes from the end, and an earlier page is further away still.
  const Case cases[] = {{40, 5000}, {12060, 5000}, {12061, 0}, {20000, 0}};
  for (const auto& c : cases) {
    const Bytes file = StreamWithFinalPage(c.lastPageSize);
    MemoryByteSource source(file);
    EXPECT_EQ(FindLastGranule(source), c.expected) << c.lastPageSize;
  }
}

TEST(FindLastGranule, WindowsAreClampedToSmallFiles) {
  // Files shorter than the search range: the pattern at offset 0 is found,
  // nothing before the file is read, and a file without one gives 0.
  Bytes tiny = ogg_test::BuildPage(777, 0, {30}, Bytes(30, 0x5A));
  MemoryByteSource tinySource(tiny);
  EXPECT_EQ(FindLastGranule(tinySource), 777u);

  const Bytes none(5000, 0x5A);
  MemoryByteSource noneSource(none);
  EXPECT_EQ(FindLastGranule(noneSource), 0u);

  for (size_t size = 0; size < 14; ++size) {
    const Bytes shortFile(tiny.begin(), tiny.begin() + size);
    MemoryByteSource source(shortFile);
    EXPECT_EQ(FindLastGranule(source), size >= 10 ? 777u : 0u) << size;
  }
}

TEST(FindLastGranule, ALongFinalPageFallsBackToTheNominalRate) {
  const Bytes file = StreamWithFinalPage(20000);
  const TOggVorbis ogg = Read(file);
  EXPECT_EQ(ogg.Samples, 0u);
  // The stereo stream's nominal 128 kbit/s is 16000 bytes a second.
  EXPECT_DOUBLE_EQ(ogg.Duration(), static_cast<double>(file.size()) / 16000);
}

TEST(TOggVorbisFile, MissingFileThrowsOpenError) {
  testsupport::TempDir dir;
  TOggVorbis ogg;
  EXPECT_THROW(ogg.ReadFromFile(dir.File("missing.ogg")), trackmeta::EFOpenError);
  EXPECT_THROW(ogg.SaveTag(dir.File("missing.ogg")), trackmeta::EFOpenError);
}
