// SPDX-License-Identifier: GPL-3.0-or-later
// Sources that cannot be converted and destinations that cannot be written:
// the right status, and nothing left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "infra/testsupport/ConvertFixtures.h"
#include "infra/convert/AudioConverter.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::convert {
namespace {

using testing::FolderNames;
using testing::MakeAudioFile;

// Writes what a case needs into `dir` and names the source to convert.
struct UnreadableCase {
  const char* label;
  std::filesystem::path (*make)(const std::filesystem::path& dir);
};

// The first half of a real file, as a copy broken off part-way leaves it.
std::filesystem::path FirstHalfOf(const std::filesystem::path& dir, const std::string& name, const std::string& encoding) {
  const auto whole = MakeAudioFile(dir, "whole-" + name, encoding, 2.0);
  const std::string bytes = testsupport::ReadFileBytes(whole);
  std::filesystem::remove(whole);
  testsupport::WriteFileBytes(dir / name, bytes.substr(0, bytes.size() / 2));
  return dir / name;
}

std::filesystem::path HalfOfAFlac(const std::filesystem::path& dir) { return FirstHalfOf(dir, "cut.flac", "-c:a flac"); }
std::filesystem::path HalfOfAWav(const std::filesystem::path& dir) { return FirstHalfOf(dir, "cut.wav", ""); }

std::filesystem::path FlacHeaderOnly(const std::filesystem::path& dir) {
  const auto whole = MakeAudioFile(dir, "whole.flac", "-c:a flac", 2.0);
  const std::string bytes = testsupport::ReadFileBytes(whole);
  std::filesystem::remove(whole);
  testsupport::WriteFileBytes(dir / "head.flac", bytes.substr(0, 200));
  return dir / "head.flac";
}

std::filesystem::path GarbageFlac(const std::filesystem::path& dir) {
  std::string garbage;
  for (int i = 0; i < 20000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 251));
  testsupport::WriteFileBytes(dir / "garbage.flac", garbage);
  return dir / "garbage.flac";
}

std::filesystem::path EmptyFile(const std::filesystem::path& dir) {
  testsupport::WriteFileBytes(dir / "empty.m4a", std::string());
  return dir / "empty.m4a";
}

std::filesystem::path VideoWithoutSound(const std::filesystem::path& dir) {
  return testing::MakeVideoOnlyFile(dir, "picture.mkv");
}

std::filesystem::path Missing(const std::filesystem::path& dir) { return dir / "gone.flac"; }

std::filesystem::path Folder(const std::filesystem::path& dir) {
  std::filesystem::create_directory(dir / "folder.flac");
  return dir / "folder.flac";
}

// Opening a FIFO for reading would wait for a writer forever.
std::filesystem::path Fifo(const std::filesystem::path& dir) {
  EXPECT_EQ(::mkfifo((dir / "pipe.flac").c_str(), 0600), 0);
  return dir / "pipe.flac";
}

const UnreadableCase kUnreadable[] = {
    {"HalfOfAFlac", HalfOfAFlac},
    {"HalfOfAWav", HalfOfAWav},
    {"FlacHeaderOnly", FlacHeaderOnly},
    {"GarbageFlac", GarbageFlac},
    {"EmptyFile", EmptyFile},
    {"VideoWithoutSound", VideoWithoutSound},
    {"Missing", Missing},
    {"Folder", Folder},
    {"Fifo", Fifo},
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.label; }

class UnreadableSource : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSource, IsReportedAndLeavesNothingBehind) {
  const testsupport::TempDir dir;
  const auto source = GetParam().make(dir.Path());
  const auto before = FolderNames(dir.Path());
  for (const OutputFormat format : {OutputFormat::Mp3, OutputFormat::OggVorbis}) {
    ConversionSettings settings;
    settings.format = format;
    const ConversionResult result = AudioConverter(settings).Convert(source, dir.Path() / "out");
    EXPECT_EQ(result.status, ConversionStatus::SourceUnreadable) << result.message;
    EXPECT_NE(result.message.find(source.filename().string()), std::string::npos) << result.message;
    EXPECT_EQ(FolderNames(dir.Path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, UnreadableSource, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.label); });

// A drive pulled out under the conversion: the source ends early. The WAV
// file then ends cleanly on a sample, so only the duration its header states
// shows that the rest is missing.
TEST(ConversionFaults, SourceCutShortWhileConvertingLeavesNothingBehind) {
  const testsupport::TempDir dir;
  for (const auto& [name, encoding] : {std::pair{"a.flac", "-c:a flac"}, std::pair{"a.wav", ""}}) {
    const auto source = MakeAudioFile(dir.Path(), name, encoding, 20.0);
    const ConversionResult result = AudioConverter().Convert(source, dir.Path() / "out.mp3", [&](double fraction) {
      if (fraction > 0.1) std::filesystem::resize_file(source, 1000);
      return true;
    });
    EXPECT_EQ(result.status, ConversionStatus::SourceUnreadable) << result.message;
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{name});
    std::filesystem::remove(source);
  }
}

// FFmpeg has its say on a cancel ("frames left in the queue") and on a
// damaged file; standard error belongs to the program, which reports these
// as results.
TEST(ConversionFaults, FfmpegWritesNothingOnStandardError) {
  const testsupport::TempDir dir;
  const auto longSource = MakeAudioFile(dir.Path(), "long.flac", "-c:a flac", 10.0, std::nullopt, true);
  const auto damaged = dir.Path() / "damaged.flac";
  std::string bytes = testsupport::ReadFileBytes(longSource);
  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 2; i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  testsupport::WriteFileBytes(damaged, bytes);

  ::testing::internal::CaptureStderr();
  const ConversionResult cancelled =
      AudioConverter().Convert(longSource, dir.Path() / "a.mp3", [](double fraction) { return fraction < 0.3; });
  const ConversionResult broken = AudioConverter().Convert(damaged, dir.Path() / "b.mp3");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(cancelled.status, ConversionStatus::Cancelled);
  EXPECT_EQ(broken.status, ConversionStatus::SourceUnreadable) << broken.message;
  EXPECT_EQ(said, "");
}

TEST(ConversionFaults, FailedWriteLeavesNothingBehind) {
  const testsupport::TempDir dir;
  const auto source = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac", 3.0);
  ConversionResult result;
  {
    const testsupport::FileSizeLimit limit(10000);
    result = AudioConverter().Convert(source, dir.Path() / "out.mp3");
  }
  EXPECT_EQ(result.status, ConversionStatus::WriteFailed) << result.message;
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.flac"});
}

TEST(ConversionFaults, MissingDestinationFolderIsAWriteFailure) {
  const testsupport::TempDir dir;
  const auto source = MakeAudioFile(dir.Path(), "a.flac", "-c:a flac");
  const ConversionResult result = AudioConverter().Convert(source, dir.Path() / "no" / "out.mp3");
  EXPECT_EQ(result.status, ConversionStatus::WriteFailed) << result.message;
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.flac"});
}

TEST(ConversionFaults, FullDiskSaysSoAndLeavesNothingBehind) {
  const testsupport::TempDir dir;
  const testing::SmallTmpfs player(dir.Path() / "player", "200k");
  if (!player.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // 8 s of noise at 320 kbit/s (or Vorbis quality 8) is over 250 kB: more
  // than the disk holds.
  const auto noise = MakeAudioFile(dir.Path(), "noise.flac", "-c:a flac", 8.0, std::nullopt, true);
  for (const OutputFormat format : {OutputFormat::Mp3, OutputFormat::OggVorbis}) {
    const ConversionSettings settings{format, 320, 8, false};
    const ConversionResult result = AudioConverter(settings).Convert(noise, player.Path() / "out");
    EXPECT_EQ(result.status, ConversionStatus::DiskFull) << result.message;
    EXPECT_NE(result.message.find("disk is full"), std::string::npos) << result.message;
    EXPECT_EQ(FolderNames(player.Path()), std::vector<std::string>{});
  }
  // The space freed again takes a file that fits.
  const auto small = MakeAudioFile(dir.Path(), "small.flac", "-c:a flac", 1.0);
  EXPECT_TRUE(AudioConverter().Convert(small, player.Path() / "small.mp3").Succeeded());
}

}  // namespace
}  // namespace decklist::infra::convert
