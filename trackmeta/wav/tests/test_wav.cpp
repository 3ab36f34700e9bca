// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ByteSource.h"
#include "trackmeta/testsupport/FailingByteSource.h"
#include "trackmeta/testsupport/RecordChecks.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"
#include "WAVfile.h"

namespace {

// Checks the WAV reader at two levels: directly as TWAVfile, and through the exports of the loaded
// library. Most inputs are 44-byte headers that Build makes from a WavHeader, whose defaults
// describe ten seconds of 16-bit stereo, so a case names just the fields it changes; one test uses
// files encoded by ffmpeg instead. Tests about failure first read a good file into the same object
// or library, because a reset can be seen only where values were set before.
struct WavHeader {
  uint32_t riffSize = 1764036;
  uint16_t formatTag = 1;
  uint16_t channels = 2;
  uint32_t sampleRate = 44100;
  uint16_t bitsPerSample = 16;
  const char* firstChunk = "fmt ";
};

// Lays the fields out at the offsets ReadFromSource uses: channels at 22, rate at 24, bits at 34.
// Inserting or resizing a field here moves the later ones.
std::string Build(const WavHeader& w) {
  std::string h;
  auto u32 = [&](uint32_t v) {
    // Low byte first on any machine: 44100, which is 0xAC44, becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    h.push_back(static_cast<char>(v));
    h.push_back(static_cast<char>(v >> 8));
  };
  h += "RIFF";
  u32(w.riffSize);
  h += "WAVE";
  // Must be exactly four characters, or the fields behind it shift.
  h += w.firstChunk;
  u32(16);
  u16(w.formatTag);
  u16(w.channels);
  u32(w.sampleRate);
  u32(w.sampleRate * w.channels * w.bitsPerSample / 8);
  u16(static_cast<uint16_t>(w.channels * w.bitsPerSample / 8));
  u16(w.bitsPerSample);
  h += "data";
  // The RIFF size leaves out the first 8 bytes, so 36 header bytes remain in it: 1764036 - 36 =
  // 1764000. A riffSize of 20 wraps here, which does not matter because the reader ignores this
  // field.
  u32(w.riffSize - 36);
  return h;
}

// Durations follow from the RIFF size as bytes of PCM after the 44-byte
// header: 1764000 bytes of 16-bit stereo at 44100 Hz (176400 bytes a second)
// last ten seconds.
TEST(TWAVfile, PropertiesFromTheHeaderFields) {
  struct Case {
    const char* name;
    WavHeader header;
    bool valid;
    int channels;
    int sampleRate;
    double seconds;
  };
  // The mono row works out as 441036 + 8 - 44 = 441000 bytes, times 8, over 22050 * 16, which is
  // 10 seconds. In the last row the file size is 28, below 44, so the header stays valid while the
  // duration is 0.
  const Case cases[] = {
      {"stereo 44100 ten seconds", {}, true, 2, 44100, 10.0},
      {"mono 22050", {.riffSize = 441036, .channels = 1, .sampleRate = 22050}, true, 1, 22050, 10.0},
      {"compressed tag accepted", {.formatTag = 0x55}, true, 2, 44100, 10.0},
      // 96000 = 0x17700: the rate field is taken as 16 bits, 0x7700 = 30464 Hz.
      {"96000 Hz keeps the low 16 bits", {.sampleRate = 96000}, true, 2, 30464, 14.476103},
      // 1 GiB file: 1073741780 bytes of audio, just over 101 minutes.
      {"one GiB", {.riffSize = 1073741816}, true, 2, 44100, 6086.971542},
      {"six channels", {.channels = 6}, false, 0, 0, 0.0},
      {"zero channels", {.channels = 0}, false, 0, 0, 0.0},
      {"LIST before fmt", {.firstChunk = "LIST"}, false, 0, 0, 0.0},
      {"zero bits per sample", {.bitsPerSample = 0}, true, 2, 44100, 0.0},
      {"size below the header", {.riffSize = 20}, true, 2, 44100, 0.0},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("t.wav");
    // Just the header reaches the disk, so the expected durations can come only from the RIFF size
    // field, not from the file's real length.
    testsupport::WriteFileBytes(path, Build(c.header));
    trackmeta::TWAVfile wav;
    // Expected for the rejected headers too: the result tells that 44 bytes were read, and Valid
    // tells the rest.
    EXPECT_TRUE(wav.ReadFromFile(path));
    EXPECT_EQ(wav.Valid(), c.valid);
    EXPECT_EQ(wav.Channels(), c.channels);
    EXPECT_EQ(wav.SampleRate(), c.sampleRate);
    EXPECT_NEAR(wav.Duration(), c.seconds, 1e-6);
  }
}

// Real files made by ffmpeg: channels, rate and length agree with ffprobe.
TEST(TWAVfile, AgreesWithFfprobeOnEncodedFiles) {
  struct Case {
    const char* name;
    int sampleRate;
    int channels;
    const char* codec;
    const char* seconds;
  };
  const Case cases[] = {
      {"mono 22050 16-bit", 22050, 1, "pcm_s16le", "1.5"},
      {"stereo 44100 16-bit", 44100, 2, "pcm_s16le", "0.75"},
      {"stereo 8000 8-bit", 8000, 2, "pcm_u8", "2.25"},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.codec) + std::to_string(c.sampleRate) + ".wav");
    // The bitexact and map_metadata options keep ffmpeg from adding a metadata chunk. Duration
    // counts everything after byte 44 as samples, so such a chunk would lengthen it.
    const auto made = testsupport::RunCommand(
        "ffmpeg -v error -y -f lavfi -i sine=frequency=440:sample_rate=" + std::to_string(c.sampleRate) +
        ":duration=" + c.seconds + " -ac " + std::to_string(c.channels) + " -c:a " + c.codec +
        " -fflags +bitexact -map_metadata -1 " + testsupport::ShellQuoted(path));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    trackmeta::TWAVfile wav;
    ASSERT_TRUE(wav.ReadFromFile(path));
    EXPECT_TRUE(wav.Valid());
    EXPECT_EQ(wav.Channels(), testsupport::ProbeNumber(path, "stream=channels"));
    EXPECT_EQ(wav.SampleRate(), testsupport::ProbeNumber(path, "stream=sample_rate"));
    // A probe without a number becomes -1, which is never within a millisecond of a real duration,
    // so the check fails instead of passing unnoticed.
    EXPECT_NEAR(wav.Duration(), testsupport::ProbeNumber(path, "format=duration").value_or(-1), 1e-3);
  }
}

TEST(TWAVfile, ShortOrMissingFilesFailTheReadAndReset) {
  testsupport::TempDir dir;
  trackmeta::TWAVfile wav;
  testsupport::WriteFileBytes(dir.Path() / "ok.wav", Build({}));
  ASSERT_TRUE(wav.ReadFromFile(dir.File("ok.wav")));
  // One byte less than the header needs, the longest input that must still fail.
  testsupport::WriteFileBytes(dir.Path() / "short.wav", Build({}).substr(0, 43));
  EXPECT_FALSE(wav.ReadFromFile(dir.File("short.wav")));
  EXPECT_FALSE(wav.Valid());
  EXPECT_EQ(wav.Channels(), 0);
  EXPECT_EQ(wav.FileSize(), 0u);
  EXPECT_FALSE(wav.ReadFromFile(dir.File("missing.wav")));
}

// Every value the reader gives, to compare two reads.
auto Fields(const trackmeta::TWAVfile& w) {
  // Comparing the duration exactly is sound here, since equal fields go through the same
  // arithmetic.
  return std::make_tuple(w.Valid(), w.Channels(), w.SampleRate(), w.BitsPerSample(), w.FileSize(), w.Duration());
}

TEST(TWAVfile, ReadsFromMemoryAsFromAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    bool valid;
  };
  // The first case has 1000 bytes after the header; they must change nothing, as the length comes
  // from the header alone.
  const Case cases[] = {
      {"stereo 44100 with samples", Build({}) + std::string(1000, '\x7F'), true, true},
      {"96000 Hz", Build({.sampleRate = 96000}), true, true},
      {"six channels", Build({.channels = 6}), true, false},
      {"43 bytes", Build({}).substr(0, 43), false, false},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFileBytes(dir.Path() / "t.wav", c.bytes);
    trackmeta::TWAVfile fromFile;
    EXPECT_EQ(fromFile.ReadFromFile(dir.File("t.wav")), c.read);
    trackmeta::TWAVfile fromMemory;
    trackmeta::MemoryByteSource source({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()});
    EXPECT_EQ(fromMemory.ReadFromSource(source), c.read);
    EXPECT_EQ(fromMemory.Valid(), c.valid);
    // For the rejected and short cases this also shows that both routes leave the same reset
    // values.
    EXPECT_EQ(Fields(fromMemory), Fields(fromFile));
  }
}

TEST(TWAVfile, UnreadableSourceFailsTheReadAndResets) {
  const std::string good = Build({});
  trackmeta::MemoryByteSource memory({reinterpret_cast<const uint8_t*>(good.data()), good.size()});
  trackmeta::TWAVfile wav;
  ASSERT_TRUE(wav.ReadFromSource(memory));
  ASSERT_TRUE(wav.Valid());
  // A medium whose reads all fail, although it holds a full header.
  trackmeta::testing::FailingByteSource unreadable(good, 0);
  EXPECT_FALSE(wav.ReadFromSource(unreadable));
  // A newly made object is the reference, so a field added to Fields is covered here without
  // further changes.
  EXPECT_EQ(Fields(wav), Fields(trackmeta::TWAVfile{}));
}

using trackmeta::testing::TrackMetaLibrary;
using trackmeta::testing::TrackMetaSession;

TEST(WavThroughLibrary, ReportsRatesChannelsAndDuration) {
  struct Case {
    const char* name;
    WavHeader header;
    int bitRate;
    int sampleRate;
    int channels;
    int durationMs;
  };
  // The mono rate is 22050 * 16 / 1000 = 352.8, cut to 352.
  const Case cases[] = {
      {"stereo 44100", {}, 705, 44100, 2, 10000},
      {"mono 22050", {.riffSize = 441036, .channels = 1, .sampleRate = 22050}, 352, 22050, 1, 10000},
  };
  testsupport::TempDir dir;
  TrackMetaLibrary lib;
  // Declared after lib so that it is destroyed first: its destructor still calls DllEnterPoint
  // through the library.
  TrackMetaSession session(lib);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The upper-case extension is part of the test, as the open must succeed with it.
    const std::string path = dir.File("t.WAV");
    testsupport::WriteFileBytes(path, Build(c.header));
    ASSERT_TRUE(lib.OpenMusicFile(path.c_str()));
    EXPECT_EQ(lib.GetMusic_BitRate(), c.bitRate);
    EXPECT_EQ(lib.GetMusic_SampleRate(), c.sampleRate);
    EXPECT_EQ(lib.GetMusic_Channels(), c.channels);
    EXPECT_EQ(lib.GetMusic_Duration(), c.durationMs);
    EXPECT_STREQ(lib.GetMusic_Track(), "0");
    EXPECT_STREQ(lib.GetMusic_Title(), "");
    EXPECT_TRUE(lib.SaveMusicFile(path.c_str()));  // nothing written, the verdict
  }
}

TEST(WavThroughLibrary, RejectedFilesAnswerFalseWithResetValues) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "good.wav", Build({}));
  testsupport::WriteFileBytes(dir.Path() / "list.wav", Build({.firstChunk = "LIST"}));
  testsupport::WriteFileBytes(dir.Path() / "six.wav", Build({.channels = 6}));
  testsupport::WriteFileBytes(dir.Path() / "short.wav", Build({}).substr(0, 43));
  TrackMetaLibrary lib;
  TrackMetaSession session(lib);
  for (const char* name : {"list.wav", "six.wav", "short.wav", "missing.wav"}) {
    SCOPED_TRACE(name);
    // Opened again on each pass, so that every rejected file has real values to clear; without it,
    // later passes would start from an already reset record.
    ASSERT_TRUE(lib.OpenMusicFile(dir.File("good.wav").c_str()));
    EXPECT_FALSE(lib.OpenMusicFile(dir.File(name).c_str()));
    trackmeta::testing::ExpectResetRecord(lib);
    EXPECT_FALSE(lib.SaveMusicFile(dir.File(name).c_str()));
  }
}

}  // namespace
