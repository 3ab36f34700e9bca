// SPDX-License-Identifier: GPL-3.0-or-later
// TMPEGaudio::ReadFromFile on byte-built streams and on encoded fixtures,
// and ReadFromSource on memory and on inputs that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "ByteSource.h"
#include "trackmeta/testsupport/FailingByteSource.h"
#include "trackmeta/testsupport/ID3TagBytes.h"
#include "trackmeta/testsupport/MpegTestData.h"
#include "MPEGaudio.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace mpegdata = trackmeta::mpeg::testing;
namespace id3bytes = trackmeta::id3::testing;

namespace trackmeta {
namespace {

using mpegdata::Frames;
using mpegdata::kFrame128Length;
using mpegdata::kMpeg1Layer3Mono128;
using mpegdata::kMpeg1Layer3Stereo128;
using mpegdata::PadTo;

class MpegAudioTest : public ::testing::Test {
 protected:
  // Writes `bytes` to a file and reads it; returns ReadFromFile's result.
  bool Read(const std::string& bytes) {
    const std::string path = dir_.File("t.mp3");
    testsupport::WriteFileBytes(path, bytes);
    return audio_.ReadFromFile(path);
  }

  void ExpectResetState() const {
    EXPECT_FALSE(audio_.Valid());
    EXPECT_FALSE(audio_.Frame().Found);
    EXPECT_FALSE(audio_.VBR().Found);
    EXPECT_EQ(audio_.FileLength(), 0);
    EXPECT_EQ(audio_.SampleRate(), 0);
    EXPECT_EQ(audio_.BitRate(), 0);
    EXPECT_EQ(audio_.Duration(), 0);
    EXPECT_EQ(audio_.ChannelMode(), "Unknown");
    EXPECT_FALSE(audio_.ID3v1().Exists());
    EXPECT_FALSE(audio_.ID3v2().Exists());
  }

  testsupport::TempDir dir_;
  TMPEGaudio audio_;
};

// 2398 frames of 417 bytes and a few zero bytes: 1000000 bytes.
std::string Cbr128MillionBytes() {
  return PadTo(Frames(kMpeg1Layer3Stereo128, kFrame128Length, 2398), 1000000);
}

TEST_F(MpegAudioTest, NewObjectIsInResetState) { ExpectResetState(); }

TEST_F(MpegAudioTest, ConstantBitRateDurationFromLength) {
  ASSERT_TRUE(Read(Cbr128MillionBytes()));
  EXPECT_TRUE(audio_.Valid());
  EXPECT_EQ(audio_.FileLength(), 1000000);
  EXPECT_EQ(audio_.BitRate(), 128);
  EXPECT_EQ(audio_.SampleRate(), 44100);
  EXPECT_EQ(audio_.ChannelMode(), "Stereo");
  EXPECT_DOUBLE_EQ(audio_.Duration(), 62.5);
  EXPECT_EQ(audio_.Frame().Position, 0);
  EXPECT_EQ(audio_.Frame().Size, 417);
}

TEST_F(MpegAudioTest, TagsDoNotCountTowardTheDuration) {
  std::string withV1 = Cbr128MillionBytes();
  withV1.replace(withV1.size() - 128, 128, mpegdata::ID3v1Tag("t", "a", "b", 1));
  ASSERT_TRUE(Read(withV1));
  EXPECT_TRUE(audio_.ID3v1().Exists());
  EXPECT_DOUBLE_EQ(audio_.Duration(), (1000000.0 - 128) * 8 / 128000);

  const std::string v2 = id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("x")), 1000);
  ASSERT_TRUE(Read(v2 + withV1));
  EXPECT_EQ(audio_.ID3v2().Size(), static_cast<int32_t>(v2.size()));
  EXPECT_EQ(audio_.Frame().Position, 0);  // counted from the end of the ID3v2 tag
  EXPECT_DOUBLE_EQ(audio_.Duration(), (1000000.0 - 128) * 8 / 128000);
}

TEST_F(MpegAudioTest, XingFrameCountGivesDurationAndBitRate) {
  const std::string stream = mpegdata::XingFrame(kMpeg1Layer3Stereo128, kFrame128Length, 36, 1000, 1000 * 417) +
                             Frames(kMpeg1Layer3Stereo128, kFrame128Length, 20);
  ASSERT_TRUE(Read(stream));
  EXPECT_TRUE(audio_.VBR().Found);
  EXPECT_EQ(audio_.VBR().ID, "Xing");
  EXPECT_DOUBLE_EQ(audio_.Duration(), 1000 * 1152 / 44100.0);
  EXPECT_EQ(audio_.BitRate(), 128);  // 417 x 44100 / 144 / 1000 = 127.7
  EXPECT_TRUE(audio_.Valid());
  EXPECT_EQ(audio_.VendorID(), "");  // the end is not searched for a VBR stream
}

TEST_F(MpegAudioTest, VbriHeaderOnlyAtTheSideInformationOffset) {
  // MPEG-2 Layer III, 64 kbit/s, 22050 Hz, mono: 208-byte frames of 576
  // samples, so the expected figures equal those of the MPEG-1 cases.
  const mpegdata::Header mpeg2Mono = {0xFF, 0xF3, 0x80, 0xC0};
  struct Case {
    mpegdata::Header header;
    size_t frameLength;
    size_t offset;
    bool found;
  };
  for (const Case& c : {Case{kMpeg1Layer3Stereo128, kFrame128Length, 36, true},
                        Case{kMpeg1Layer3Mono128, kFrame128Length, 21, true}, Case{mpeg2Mono, 208, 13, true},
                        Case{kMpeg1Layer3Mono128, kFrame128Length, 36, false},
                        Case{kMpeg1Layer3Stereo128, kFrame128Length, 21, false}, Case{mpeg2Mono, 208, 21, false}}) {
    const std::string stream = mpegdata::VbriFrame(c.header, c.frameLength, c.offset, 2000, 2000 * 300) +
                               Frames(c.header, c.frameLength, 40);
    ASSERT_TRUE(Read(stream));
    EXPECT_EQ(audio_.VBR().Found, c.found) << c.offset;
    if (c.found) {
      EXPECT_EQ(audio_.VBR().ID, "VBRI");
      EXPECT_DOUBLE_EQ(audio_.Duration(), 2000 * 1152 / 44100.0);
      EXPECT_EQ(audio_.BitRate(), 92);  // 300 x 44100 / 144 / 1000 = 91.9
    }
  }
}

TEST_F(MpegAudioTest, ValidityLimits) {
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      // 2000 bytes a frame: 612 kbit/s.
      {"vbr_rate_above_448",
       mpegdata::XingFrame(kMpeg1Layer3Stereo128, kFrame128Length, 36, 10, 10 * 2000) +
           Frames(kMpeg1Layer3Stereo128, kFrame128Length, 10),
       false},
      // 3 frames: 0.078 s; 4 frames: 0.104 s.
      {"shorter_than_0.1s", Frames(kMpeg1Layer3Stereo128, kFrame128Length, 3), false},
      {"just_0.1s", Frames(kMpeg1Layer3Stereo128, kFrame128Length, 4), true},
      {"free_format", Frames({0xFF, 0xFB, 0x00, 0x00}, 417, 30), false},
      {"zeros", std::string(10000, '\0'), false},
  };
  for (const Case& c : cases) {
    Read(c.bytes);
    EXPECT_EQ(audio_.Valid(), c.valid) << c.what;
  }
}

TEST_F(MpegAudioTest, FileShorterThanTheEndWindowStillHasItsStream) {
  // The end window would begin before the start of the file: the read ends
  // there with false, but what was found stays.
  std::string bytes = Frames(kMpeg1Layer3Stereo128, kFrame128Length, 6);
  bytes += mpegdata::ID3v1Tag("Short", "", "", 0);
  EXPECT_FALSE(Read(bytes));
  EXPECT_TRUE(audio_.Valid());
  EXPECT_TRUE(audio_.ID3v1().Exists());
  EXPECT_EQ(audio_.ID3v1().Title(), "Short");
  EXPECT_EQ(audio_.VendorID(), "");
}

TEST_F(MpegAudioTest, SecondWindowFromTheMiddle) {
  // 2000 zero bytes: no frame can begin among the first window's candidates.
  const std::string bytes = std::string(2000, '\0') + Frames(kMpeg1Layer3Stereo128, kFrame128Length, 100);
  ASSERT_TRUE(Read(bytes));
  ASSERT_TRUE(audio_.Valid());
  // The middle is 21850; the next frame starts at 2000 + 48 x 417 = 22016,
  // and its position is counted from the second window's start.
  EXPECT_EQ(audio_.Frame().Position, 166);
  EXPECT_DOUBLE_EQ(audio_.Duration(), (43700.0 - 166) * 8 / 128000);
}

TEST_F(MpegAudioTest, NoSecondWindowAfterAShortFirstOne) {
  const std::string bytes = std::string(1800, '\0') + Frames(kMpeg1Layer3Stereo128, kFrame128Length, 3);
  ASSERT_TRUE(Read(bytes));
  EXPECT_FALSE(audio_.Valid());
}

// The second window of a 4000-byte file starts at 2000 and gets 2000 bytes.
// Its last candidate (file offset 3729) would be confirmed by a header at
// window index 2146 if the window still held the first window's bytes
// there (file offset 2146 holds one); a short window must read as zeros.
TEST_F(MpegAudioTest, ShortWindowHoldsNoStaleBytes) {
  std::string bytes(4000, '\0');
  bytes.replace(2146, 4, mpegdata::Bytes(kMpeg1Layer3Stereo128));
  bytes.replace(3729, 4, mpegdata::Bytes(kMpeg1Layer3Stereo128));
  ASSERT_TRUE(Read(bytes));
  EXPECT_FALSE(audio_.Frame().Found);
  EXPECT_FALSE(audio_.Valid());
}

TEST_F(MpegAudioTest, TagsWithoutAudioAreCleared) {
  const std::string v2 = id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Title")), 100);
  ASSERT_TRUE(Read(v2 + std::string(5000, 'x') + mpegdata::ID3v1Tag("Title", "", "", 0)));
  ExpectResetState();
}

TEST_F(MpegAudioTest, UnreadableFilesGiveFalseAndResetState) {
  ASSERT_TRUE(Read(Cbr128MillionBytes()));  // leave state behind first
  EXPECT_FALSE(Read(std::string(127, '\xFF')));
  ExpectResetState();
  EXPECT_FALSE(audio_.ReadFromFile(dir_.File("missing.mp3")));
  ExpectResetState();
}

TEST_F(MpegAudioTest, LayerIAt44100Hz) {
  // Layer I frames at 44100 Hz: 34 slots of 4 bytes, 35 when padded.
  const std::string bytes = Frames({0xFF, 0xFF, 0x42, 0x00}, 140, 1) + Frames({0xFF, 0xFF, 0x40, 0x00}, 136, 60);
  ASSERT_TRUE(Read(bytes));
  EXPECT_TRUE(audio_.Valid());
  EXPECT_EQ(audio_.Frame().Size, 140);
  EXPECT_EQ(audio_.BitRate(), 128);
}

TEST_F(MpegAudioTest, VendorStringOfLameConstantBitRateFixture) {
  ASSERT_TRUE(audio_.ReadFromFile(mpegdata::Fixture("cbr64_mpeg1_stereo_44100.mp3").string()));
  EXPECT_TRUE(audio_.Valid());
  EXPECT_EQ(audio_.VendorID(), "LAME3.10");

  // lame's CBR "Info" frame is not taken for a Xing header.
  ASSERT_TRUE(audio_.ReadFromFile(mpegdata::Fixture("cbr64_mpeg1_info_frame_44100.mp3").string()));
  EXPECT_FALSE(audio_.VBR().Found);
  EXPECT_EQ(audio_.BitRate(), 64);
}

TEST_F(MpegAudioTest, XingOfLameVbrFixtures) {
  for (const char* name : {"vbr_xing_mpeg1_joint_44100.mp3", "vbr_xing_mpeg1_mono_44100.mp3"}) {
    ASSERT_TRUE(audio_.ReadFromFile(mpegdata::Fixture(name).string())) << name;
    EXPECT_TRUE(audio_.Valid()) << name;
    EXPECT_EQ(audio_.VBR().ID, "Xing") << name;
    EXPECT_EQ(audio_.VBR().VendorID.substr(0, 4), "LAME") << name;
    EXPECT_NEAR(audio_.Duration(), 2.0, 0.1) << name;
  }
}

// Without the vendor search the end window is not read: VendorID stays
// empty, everything else is as with it, a failure there goes unseen, and a
// file too short for an end window still reads as false.
TEST_F(MpegAudioTest, WithoutTheVendorSearchTheEndWindowIsNotRead) {
  const std::string lame = testsupport::ReadFileBytes(mpegdata::Fixture("cbr64_mpeg1_stereo_44100.mp3"));
  TMPEGaudio searched;
  MemoryByteSource whole(mpegdata::Span(lame));
  ASSERT_TRUE(searched.ReadFromSource(whole));
  ASSERT_EQ(searched.VendorID(), "LAME3.10");
  ASSERT_TRUE(audio_.ReadFromSource(whole, VendorSearch::No));
  EXPECT_EQ(audio_.VendorID(), "");
  EXPECT_EQ(audio_.FileLength(), searched.FileLength());
  EXPECT_EQ(audio_.BitRate(), searched.BitRate());
  EXPECT_DOUBLE_EQ(audio_.Duration(), searched.Duration());
  EXPECT_TRUE(audio_.Valid());

  const auto size = static_cast<int64_t>(lame.size());
  trackmeta::testing::FailingByteSource endFails(lame, size - 200, size - 199);
  EXPECT_TRUE(audio_.ReadFromSource(endFails, VendorSearch::No));
  EXPECT_TRUE(audio_.Valid());

  const std::string path = dir_.File("short.mp3");
  testsupport::WriteFileBytes(path, Frames(kMpeg1Layer3Stereo128, kFrame128Length, 6));
  EXPECT_FALSE(audio_.ReadFromFile(path, nullptr, VendorSearch::No));
  EXPECT_TRUE(audio_.Valid());
}

// Every value the analysis gives, to compare two reads.
auto Fields(const TMPEGaudio& a) {
  return std::make_tuple(a.Valid(), a.FileLength(), a.Frame().Found, a.Frame().Position, a.Frame().Size,
                         a.VBR().Found, a.VBR().Frames, a.BitRate(), a.SampleRate(), a.Duration(), a.VendorID(),
                         a.ID3v1().Exists(), a.ID3v1().Title(), a.ID3v2().Size(), a.ID3v2().Title());
}

const std::string kTitleTag = id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Title")), 100);

TEST_F(MpegAudioTest, ReadsFromMemoryAsFromAFile) {
  std::string tagged = Cbr128MillionBytes();
  tagged.replace(tagged.size() - 128, 128, mpegdata::ID3v1Tag("Last", "", "", 1));
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    bool valid;
  };
  const Case cases[] = {
      {"both tags", kTitleTag + tagged, true, true},
      // Larger than the first block of a file read.
      {"a 20 KB ID3v2 tag", id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Long")), 20000) + tagged,
       true, true},
      {"Xing", mpegdata::XingFrame(kMpeg1Layer3Stereo128, kFrame128Length, 36, 1000, 1000 * 417) +
                   Frames(kMpeg1Layer3Stereo128, kFrame128Length, 20),
       true, true},
      {"frame found in the middle", std::string(2000, '\0') + Frames(kMpeg1Layer3Stereo128, kFrame128Length, 100),
       true, true},
      {"shorter than the end window",
       Frames(kMpeg1Layer3Stereo128, kFrame128Length, 6) + mpegdata::ID3v1Tag("Short", "", "", 0), false, true},
      {"tags without audio", kTitleTag + std::string(5000, 'x') + mpegdata::ID3v1Tag("T", "", "", 0), true, false},
      {"shorter than a tag", std::string(127, '\xFF'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.bytes), c.read);
    EXPECT_EQ(audio_.Valid(), c.valid);
    TMPEGaudio fromMemory;
    MemoryByteSource source(mpegdata::Span(c.bytes));
    EXPECT_EQ(fromMemory.ReadFromSource(source), c.read);
    EXPECT_EQ(Fields(fromMemory), Fields(audio_));
  }
}

// The first read of a file takes as much of the start as the file before
// needed; whatever that was, every file reads as it does on its own.
TEST_F(MpegAudioTest, AFileReadsTheSameWhateverFileWasReadBefore) {
  const std::string audio = Frames(kMpeg1Layer3Stereo128, kFrame128Length, 100);
  auto tagged = [&](size_t padding) {
    return id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Title")), padding) + audio;
  };
  const std::string files[] = {
      audio,
      tagged(100),
      tagged(8000),   // just within what a first read may take
      tagged(20000),  // beyond it
      std::string(2000, '\0') + audio + mpegdata::ID3v1Tag("End", "", "", 2),
      id3bytes::Tag(3, id3bytes::Frame23("TIT2", id3bytes::AnsiText("Short")), 100) +
          Frames(kMpeg1Layer3Stereo128, kFrame128Length, 3),  // shorter than the last file's start
  };
  for (const std::string& before : files) {
    for (size_t i = 0; i < std::size(files); ++i) {
      SCOPED_TRACE(i);
      TMPEGaudio alone;
      const std::string path = dir_.File("alone.mp3");
      testsupport::WriteFileBytes(path, files[i]);
      const bool readAlone = alone.ReadFromFile(path);
      Read(before);
      EXPECT_EQ(Read(files[i]), readAlone);
      EXPECT_EQ(Fields(audio_), Fields(alone));
    }
  }
}

// A read that fails gives false. Whatever fails before the end window
// leaves the reset state, the ID3v1 tag included although it is read after
// the first search; a failed end window keeps the stream and both tags.
TEST_F(MpegAudioTest, InputOutputFailures) {
  std::string audio = Cbr128MillionBytes();
  audio.replace(audio.size() - 128, 128, mpegdata::ID3v1Tag("Last", "", "", 1));
  const std::string tagged = kTitleTag + audio;
  const auto end = static_cast<int64_t>(tagged.size());
  const auto audioStart = static_cast<int64_t>(kTitleTag.size());
  const std::string junkFirst = std::string(2000, '\0') + Frames(kMpeg1Layer3Stereo128, kFrame128Length, 100);
  const auto middle = static_cast<int64_t>(junkFirst.size() / 2);
  struct Case {
    const char* name;
    const std::string& bytes;
    int64_t failBegin;
    bool streamKept;
  };
  const Case cases[] = {
      {"ID3v2 header", tagged, 0, false},
      {"first window", tagged, audioStart + 100, false},
      {"middle window", junkFirst, middle + 100, false},
      {"ID3v1 tag", tagged, end - 1, false},
      {"end window", tagged, end - 129, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(tagged));  // leave state behind first
    trackmeta::testing::FailingByteSource source(c.bytes, c.failBegin, c.failBegin + 1);
    EXPECT_FALSE(audio_.ReadFromSource(source));
    if (!c.streamKept) {
      ExpectResetState();
      continue;
    }
    EXPECT_TRUE(audio_.Valid());
    EXPECT_EQ(audio_.ID3v1().Title(), "Last");
    EXPECT_EQ(audio_.ID3v2().Title(), "Title");
  }
}

}  // namespace
}  // namespace trackmeta
