// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions from every kind of source the player cannot play, checked with
// ffprobe and ffmpeg: the codec, 44.1 kHz stereo, the bit rate, the length.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>

#include "infra/testsupport/ConvertFixtures.h"
#include "infra/convert/AudioConverter.h"
#include "infra/convert/ConvertedFile.h"
#include "platform/TemporaryFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::convert {
namespace {

using testing::DecodedSeconds;
using testing::FolderNames;
using testing::kMp3FrameSeconds;
using testing::MakeAudioFile;
using testing::ProbeAudio;

// Runs whole conversions on audio made afresh in a temporary folder and judges them from outside,
// by probing and decoding what was written. One parameterised test crosses each source with each
// output format; the rest look at single concerns such as bit rates, progress, cancelling,
// existing destinations and tags. Many end by listing the folder, where a temporary file left
// behind would show up as an extra name.
constexpr double kSourceSeconds = 1.5;
// 64 samples at 44.1 kHz are about 1.5 ms, against about 26 ms for an MP3 frame of 1152 samples,
// so a lost frame cannot hide in it.
constexpr double kResamplerSlackSeconds = 64.0 / 44100;

// The label becomes part of the test's name, so it has to be unique and keep to letters, digits
// and underscores, as GoogleTest demands; the encoding holds ffmpeg's options for making the
// source.
struct SourceCase {
  const char* label;
  const char* name;
  const char* encoding;
};

// Rates, channel counts and sample formats the resampler has to take apart.
constexpr SourceCase kSources[] = {
    {"Flac48kStereo", "a.flac", "-ar 48000 -ac 2 -c:a flac"},
    {"Flac96k24BitMono", "a.flac", "-ar 96000 -ac 1 -c:a flac -sample_fmt s32"},
    {"M4aAac", "a.m4a", "-ac 2 -c:a aac -b:a 128k"},
    {"M4aAlac", "a.m4a", "-ar 48000 -ac 2 -c:a alac"},
    {"Opus", "a.opus", "-ac 2 -c:a libopus -b:a 96k"},
    {"OggFlac", "a.oga", "-ac 2 -c:a flac"},
    {"WavPack", "a.wv", "-ac 2 -c:a wavpack"},
    {"Aiff", "a.aiff", "-ac 2"},
    {"Wav22kMono", "a.wav", "-ar 22050 -ac 1"},
    {"Wav6Channels", "a.wav", "-ac 6"},
};

struct OutputCase {
  const char* label;
  ConversionSettings settings;
  const char* codec;
};

// The MP3 case runs on the default settings, so the parameterised test also pins those to MP3 at
// 192 kbit/s. In the Vorbis case the 5 is the quality, and the 192 fills the field for the MP3 bit
// rate.
const OutputCase kOutputs[] = {
    {"Mp3", ConversionSettings{}, "mp3"},
    {"Vorbis", ConversionSettings{OutputFormat::OggVorbis, 192, 5, false}, "vorbis"},
};

// GoogleTest finds these through the argument's namespace and prints the label in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SourceCase& source, std::ostream* out) { *out << source.label; }
void PrintTo(const OutputCase& output, std::ostream* out) { *out << output.label; }

class ConvertsSource : public ::testing::TestWithParam<std::tuple<SourceCase, OutputCase>> {};

TEST_P(ConvertsSource, ToStereo44kOfTheSameLength) {
  const auto& [source, output] = GetParam();
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), source.name, source.encoding, kSourceSeconds);
  const auto destination = dir.Path() / (std::string("out.") + OutputExtension(output.settings.format));

  const ConversionResult result = AudioConverter(output.settings).Convert(input, destination);

  // Stops here on failure, with the converter's message, since the checks below need an output to
  // read.
  ASSERT_EQ(result.status, ConversionStatus::Converted) << result.message;
  // Exactly the source and the output: the temporary file must have taken the final name, not
  // stayed beside it.
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{source.name, destination.filename()}));
  const testing::ProbedAudio probed = ProbeAudio(destination);
  EXPECT_EQ(probed.codec, output.codec);
  EXPECT_EQ(probed.sampleRate, 44100);
  EXPECT_EQ(probed.channels, 2);
  // Vorbis is steered by its quality and varies its rate, so only MP3 has an exact figure to
  // compare.
  if (output.settings.format == OutputFormat::Mp3) {
    EXPECT_EQ(probed.bitRate, 192000);
  }
  EXPECT_TRUE(testsupport::AudioDecodes(destination));
  // With the encoder's delay and padding taken off (the LAME header, Ogg's
  // granule positions), the length is the source's to the resampler's
  // rounding: well within the one frame a lost tail would cost.
  EXPECT_NEAR(DecodedSeconds(destination), DecodedSeconds(input), kResamplerSlackSeconds);
  // The container's own figure counts the encoder's delay and padding (under
  // two MP3 frames) on top.
  const auto stated = testsupport::ProbeNumber(destination, "format=duration");
  ASSERT_TRUE(stated.has_value());
  // With 1.5 s of source and frames of about 26 ms, the stated length may lie between about 1.474
  // s and 1.552 s.
  EXPECT_GE(*stated, kSourceSeconds - kMp3FrameSeconds);
  EXPECT_LE(*stated, kSourceSeconds + 2 * kMp3FrameSeconds);
}

// Ten sources times two outputs give 20 tests.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertsSource, ::testing::Combine(::testing::ValuesIn(kSources),
                                                                     ::testing::ValuesIn(kOutputs)),
                         [](const auto& info) {
                           // Gives names such as Flac48kStereoToMp3, so that a failure tells its
                           // source and its output.
                           return std::string(std::get<0>(info.param).label) + "To" + std::get<1>(info.param).label;
                         });

TEST(AudioConverter, WritesEachMp3BitRateAsAConstantRate) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", kSourceSeconds, std::nullopt, true);
  for (const int kbps : {128, 192, 256, 320}) {
    SCOPED_TRACE(kbps);
    ConversionSettings settings;
    settings.mp3BitrateKbps = kbps;
    const auto destination = dir.Path() / (std::to_string(kbps) + ".mp3");
    ASSERT_TRUE(AudioConverter(settings).Convert(input, destination).Succeeded());
    // The setting is in kbit/s, the probed figure in bit/s.
    EXPECT_EQ(ProbeAudio(destination).bitRate, kbps * 1000);
    // Every frame at the one rate: the size follows from the frame count.
    const double frames = std::ceil(testsupport::ProbeNumber(destination, "format=duration").value() /
                                    kMp3FrameSeconds);
    // A frame holds 1152 samples, and 1152 / 8 = 144 turns bits per second into bytes per frame:
    // at 128 kbit/s, 144 * 128000 / 44100 is about 418 bytes.
    const double frameBytes = 144.0 * kbps * 1000 / 44100;
    // The extra frame is the one at the start that holds the Xing header instead of audio. Two
    // frames of tolerance take up the rounding of the frame count.
    EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(destination)), (frames + 1) * frameBytes,
                2 * frameBytes);
  }
}

TEST(AudioConverter, HigherVorbisQualityGivesALargerFile) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", kSourceSeconds, std::nullopt, true);
  // Starting from 0, the first file only has to be non-empty; each later one must be strictly
  // larger than the one before.
  std::uintmax_t previous = 0;
  // Both ends of the accepted range are covered; 2 and 9, one step outside, are refused in
  // RefusesSettingsThePlayerCannotUse.
  for (int quality = 3; quality <= 8; ++quality) {
    SCOPED_TRACE(quality);
    const ConversionSettings settings{OutputFormat::OggVorbis, 192, quality, false};
    const auto destination = dir.Path() / std::string("q").append(std::to_string(quality)).append(".ogg");
    ASSERT_TRUE(AudioConverter(settings).Convert(input, destination).Succeeded());
    EXPECT_GT(std::filesystem::file_size(destination), previous);
    previous = std::filesystem::file_size(destination);
  }
}

TEST(AudioConverter, ReportsProgressThatGrowsToOne) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", 3.0);
  std::vector<double> fractions;
  const ConversionResult result = AudioConverter().Convert(input, dir.Path() / "out.mp3", [&](double fraction) {
    fractions.push_back(fraction);
    // True lets the conversion go on; the cancelling test below returns false to stop it.
    return true;
  });
  ASSERT_TRUE(result.Succeeded()) << result.message;
  // Besides asking for frequent reports, this guards the index size() - 2 below, which would wrap
  // round with fewer than two entries.
  ASSERT_GT(fractions.size(), 10u);
  // Equal neighbours pass: progress may stand still but not go back.
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_GT(fractions.front(), 0.0);
  // Together with the sorted order this means that 1.0 is reported once, at the very end.
  EXPECT_LT(fractions[fractions.size() - 2], 1.0);
  EXPECT_EQ(fractions.back(), 1.0);
  // Spread over the file, not jumping from nothing to all.
  EXPECT_TRUE(std::any_of(fractions.begin(), fractions.end(), [](double f) { return f > 0.4 && f < 0.6; }));
}

TEST(AudioConverter, CancelledHalfWayLeavesNothingBehind) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", 3.0);
  double last = 0.0;
  const ConversionResult result = AudioConverter().Convert(input, dir.Path() / "out.mp3", [&](double fraction) {
    last = fraction;
    // Asks to stop at the first fraction of 0.5 or more. `last` then keeps the fraction that
    // stopped it, and a value below 1.0 shows that the converter did not run on to the end.
    return fraction < 0.5;
  });
  EXPECT_EQ(result.status, ConversionStatus::Cancelled);
  EXPECT_GE(last, 0.5);
  EXPECT_LT(last, 1.0);
  // Neither out.mp3 nor a temporary file may remain, only the source.
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.flac"});
}

TEST(AudioConverter, KeepsAnExistingDestinationUnlessToldToReplaceIt) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac");
  const auto destination = dir.Path() / "out.mp3";
  // The content need not be audio: it only has to be recognisable, so that any write to the
  // destination shows.
  testsupport::WriteFileBytes(destination, std::string("keep me"));

  const ConversionResult kept = AudioConverter().Convert(input, destination);
  EXPECT_EQ(kept.status, ConversionStatus::DestinationExists);
  // The message has to name the file that was in the way.
  EXPECT_NE(kept.message.find("out.mp3"), std::string::npos) << kept.message;
  EXPECT_EQ(testsupport::ReadFileBytes(destination), "keep me");
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"a.flac", "out.mp3"}));

  ConversionSettings replace;
  replace.overwriteExisting = true;
  ASSERT_TRUE(AudioConverter(replace).Convert(input, destination).Succeeded());
  EXPECT_EQ(ProbeAudio(destination).codec, "mp3");
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"a.flac", "out.mp3"}));

  const std::string sourceBytes = testsupport::ReadFileBytes(input);
  // A source given as its own destination is refused even though replacing is allowed, and the
  // bytes taken beforehand show that it was not touched.
  EXPECT_EQ(AudioConverter(replace).Convert(input, input).status, ConversionStatus::DestinationExists);
  EXPECT_EQ(testsupport::ReadFileBytes(input), sourceBytes);
}

TEST(AudioConverter, RefusesSettingsThePlayerCannotUse) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac");
  // Each entry has one value out of range: 160 and 0 are not among the MP3 bit rates, and the
  // qualities 2 and 9 lie just outside 3 to 8. The other format's field is filled with an accepted
  // value, so it cannot be the reason for the refusal.
  const ConversionSettings invalid[] = {
      {OutputFormat::Mp3, 160, 5, false},
      {OutputFormat::Mp3, 0, 5, false},
      {OutputFormat::OggVorbis, 192, 2, false},
      {OutputFormat::OggVorbis, 192, 9, false},
  };
  for (const ConversionSettings& settings : invalid) {
    const ConversionResult result = AudioConverter(settings).Convert(input, dir.Path() / "out");
    EXPECT_EQ(result.status, ConversionStatus::InvalidSettings) << result.message;
    EXPECT_FALSE(result.message.empty());
  }
  // A refusal must not leave an output or a temporary file either.
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.flac"});
}

TEST(AudioConverter, WritesNoTagsOfItsOwn) {
  const testsupport::TempDir dir;
  // The source carries tags of its own, so the test also shows that they are not copied to the
  // output.
  const auto input =
      MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", kSourceSeconds, testing::FixtureTags{"T", "A", "B", "1"});
  for (const OutputCase& output : kOutputs) {
    const auto destination = dir.Path() / (std::string("out.") + OutputExtension(output.settings.format));
    ASSERT_TRUE(AudioConverter(output.settings).Convert(input, destination).Succeeded());
    std::vector<std::string> tags = testing::ProbeEveryTag(destination);
    // The LAME header names the encoder; ffprobe shows that name as a tag.
    std::erase(tags, "streams.stream.0.tags.encoder=\"Lavf\"");
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // tags found.
    EXPECT_EQ(tags, std::vector<std::string>{}) << output.label;
  }
  // No ID3v2 header: the tag library adds the only tag.
  EXPECT_NE(testsupport::ReadFileBytes(dir.Path() / "out.mp3").substr(0, 3), "ID3");
}

// A music video's picture may outlast its sound: the sound alone says
// whether the file is whole.
TEST(AudioConverter, JudgesAMusicVideoByItsSound) {
  const testsupport::TempDir dir;
  // Four seconds of picture with one second of sound.
  const auto video = testing::MakeMusicVideo(dir.Path(), "clip.mkv", 4.0, 1.0);
  const ConversionResult result = AudioConverter().Convert(video, dir.Path() / "clip.mp3");
  ASSERT_TRUE(result.Succeeded()) << result.message;
  // Two frames, about 52 ms, allow for the codec's edges, yet stay far from the 4 s that the
  // picture lasts.
  EXPECT_NEAR(DecodedSeconds(dir.Path() / "clip.mp3"), 1.0, 2 * kMp3FrameSeconds);

}

// A conversion that stops short of its name leaves a finished, locked file
// under a temporary name ending with the format's extension; what a tag
// editor then puts there (by a rename, as it rewrites a file) takes the name
// at the commit, and a file given up leaves nothing.
TEST(AudioConverter, AnUncommittedConversionTakesItsNameOnlyAtTheCommit) {
  const testsupport::TempDir dir;
  const auto input = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", kSourceSeconds);
  const auto destination = dir.Path() / "a.mp3";
  const AudioConverter converter;

  // `kept` holds the output, and with it the lock, until the commit further down.
  ConversionResult kept = converter.ConvertUncommitted(input, destination);
  ASSERT_TRUE(kept.Succeeded()) << kept.message;
  ASSERT_NE(kept.output, nullptr);
  const std::filesystem::path temporary = kept.output->TemporaryPath();
  EXPECT_TRUE(platform::IsTemporaryFileName(temporary.filename().string())) << temporary;
  EXPECT_EQ(temporary.extension(), ".mp3");
  EXPECT_FALSE(std::filesystem::exists(destination));
  // flock ties a lock to one opening of the file, so a second open competes with the converter's
  // even within this process. LOCK_NB makes the attempt fail at once instead of waiting for ever.
  const int other = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a cleaner of leftovers cannot take it";
  ::close(other);

  const std::string tagged = "ID3 tagged " + testsupport::ReadFileBytes(temporary);
  testsupport::WriteFileBytes(dir.Path() / "rewritten", tagged);
  // The rename puts another file under the temporary name, while the converter's descriptor still
  // refers to the old one. Commit therefore has to go by the name; the comparison below would fail
  // if it brought back the untagged audio.
  std::filesystem::rename(dir.Path() / "rewritten", temporary);
  ASSERT_TRUE(kept.output->Commit().Succeeded());
  EXPECT_EQ(testsupport::ReadFileBytes(destination), tagged);

  ConversionResult dropped = converter.ConvertUncommitted(input, dir.Path() / "b.mp3");
  ASSERT_TRUE(dropped.Succeeded()) << dropped.message;
  // Given up without a commit: neither b.mp3 nor its temporary file may remain, while the
  // committed a.mp3 stays.
  dropped.output.reset();
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"a.flac", "a.mp3"}));
}

}  // namespace
}  // namespace decklist::infra::convert
