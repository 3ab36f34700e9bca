// SPDX-License-Identifier: GPL-3.0-or-later
// What is asked of a source before a batch: can it be decoded, and how much
// room its conversion will take.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "infra/testsupport/ConvertFixtures.h"
#include "infra/convert/AudioConverter.h"
#include "infra/convert/SourceProbe.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::convert {
namespace {

using testing::MakeAudioFile;

TEST(SourceProbe, CanDecodeAudioAndNothingElse) {
  const testsupport::TempDir dir;
  for (const auto& [name, encoding] : {std::pair{"a.flac", "-c:a flac"}, std::pair{"a.m4a", "-c:a aac"},
                                       std::pair{"a.opus", "-c:a libopus"}, std::pair{"a.wav", ""}}) {
    EXPECT_TRUE(CanDecode(MakeAudioFile(dir.Path(), name, encoding, 0.5))) << name;
  }
  testsupport::WriteFileBytes(dir.Path() / "text.mp3", std::string("not music at all\n"));
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe.flac").c_str(), 0600), 0);
  testing::MakeVideoOnlyFile(dir.Path(), "video.mkv");
  for (const char* name : {"text.mp3", "pipe.flac", "video.mkv", "missing.flac", "."}) {
    EXPECT_FALSE(CanDecode(dir.Path() / name)) << name;
  }
}

TEST(SourceProbe, DurationIsTheSources) {
  const testsupport::TempDir dir;
  const auto file = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", 2.5);
  const auto duration = SourceDuration(file);
  ASSERT_TRUE(duration.has_value());
  EXPECT_NEAR(duration->count(), 2.5, 0.001);
  EXPECT_EQ(SourceDuration(dir.Path() / "missing.flac"), std::nullopt);
  EXPECT_EQ(EstimateConvertedSize(dir.Path() / "missing.flac", ConversionSettings{}), std::nullopt);
}

// The estimate is for checking free space, so it may err high but not low;
// for MP3 it must also be close, or a batch that fits would be refused.
TEST(SourceProbe, EstimateCoversTheConvertedSize) {
  const testsupport::TempDir dir;
  const auto sine = MakeAudioFile(dir.Path(), "sine.flac", "-c:a flac", 5.0);
  const auto noise = MakeAudioFile(dir.Path(), "noise.flac", "-c:a flac", 5.0, std::nullopt, true);
  const ConversionSettings settings[] = {
      {OutputFormat::Mp3, 128, 5, false},       {OutputFormat::Mp3, 320, 5, false},
      {OutputFormat::OggVorbis, 192, 3, false}, {OutputFormat::OggVorbis, 192, 8, false},
  };
  int index = 0;
  for (const ConversionSettings& setting : settings) {
    for (const auto& source : {sine, noise}) {
      const auto out = dir.Path() / ("out" + std::to_string(index++));
      ASSERT_TRUE(AudioConverter(setting).Convert(source, out).Succeeded());
      const auto actual = static_cast<double>(std::filesystem::file_size(out));
      const auto estimate = EstimateConvertedSize(source, setting);
      ASSERT_TRUE(estimate.has_value());
      SCOPED_TRACE(out.filename().string() + " from " + source.filename().string());
      EXPECT_GE(static_cast<double>(*estimate), actual);
      if (setting.format == OutputFormat::Mp3) {
        EXPECT_LT(static_cast<double>(*estimate), actual * 1.02);
      }
    }
  }
}

}  // namespace
}  // namespace decklist::infra::convert
