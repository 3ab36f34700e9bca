// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Short audio files made by the ffmpeg command line at test time, and what
// ffprobe and ffmpeg (readers that share no code with the converter) see in
// the converter's output.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace decklist::infra::convert::testing {

struct FixtureTags {
  std::string title;
  std::string artist;
  std::string album;
  std::string track;  // as -metadata takes it: "7/12"
};

// Encodes a sine (or, with `noise`, white noise) of `seconds` into
// `folder`/`name`; `encoding` is ffmpeg's output options ("-c:a flac -ar 48000").
std::filesystem::path MakeAudioFile(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& encoding, double seconds = 1.5,
                                    const std::optional<FixtureTags>& tags = std::nullopt, bool noise = false);

// A short picture with no sound track.
std::filesystem::path MakeVideoOnlyFile(const std::filesystem::path& folder, const std::string& name);

// A Matroska music video whose picture lasts `videoSeconds` and its FLAC
// sound `audioSeconds`.
std::filesystem::path MakeMusicVideo(const std::filesystem::path& folder, const std::string& name,
                                     double videoSeconds, double audioSeconds);

// A WAV file of a sine whose RIFF INFO list holds `fields` ("INAM", "IART",
// "IPRD", "IPRT") as the bytes given, as a Windows program writes them in its
// code page.
struct InfoField {
  const char* id;
  std::string bytes;
};
std::filesystem::path MakeWavWithInfo(const std::filesystem::path& folder, const std::string& name,
                                      const std::vector<InfoField>& fields);

struct ProbedAudio {
  std::string codec;
  int sampleRate = 0;
  int channels = 0;
  std::optional<long long> bitRate;  // the stream's, in bit/s
};
ProbedAudio ProbeAudio(const std::filesystem::path& file);

// Every tag ffprobe finds in the container or its streams, one "key=value"
// line each.
std::vector<std::string> ProbeEveryTag(const std::filesystem::path& file);

// Seconds of audio ffmpeg decodes from the file (gapless information of an
// MP3's LAME header honoured).
double DecodedSeconds(const std::filesystem::path& file);

// The names in a folder, sorted: to see that nothing was left behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// One MP3 frame at 44.1 kHz.
inline constexpr double kMp3FrameSeconds = 1152.0 / 44100.0;

// A small tmpfs mounted on a fresh folder while the object lives; mounting
// needs root, so Mounted() says whether the test can go on.
class SmallTmpfs {
 public:
  SmallTmpfs(const std::filesystem::path& folder, const std::string& size);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace decklist::infra::convert::testing
