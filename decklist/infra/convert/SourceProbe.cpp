// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/SourceProbe.h"

#include <cmath>

#include "infra/convert/detail/AudioSource.h"
#include "infra/convert/detail/ConversionError.h"

namespace decklist::infra::convert {
namespace {

// The encoder's delay and last padded frame, and the Xing header frame.
constexpr double kMp3ExtraFrames = 3.0;
// An MP3 frame holds 1152 samples, about 26 ms at 44.1 kHz, so the three extra frames add some 78
// ms.
constexpr double kMp3FrameSeconds = 1152.0 / detail::kOutputSampleRate;
// Vorbis's variable rate and the Ogg pages around it.
constexpr double kVorbisMargin = 1.15;
constexpr double kVorbisHeaderBytes = 8192.0;

// Turns a ConversionError from opening into an empty optional, so the queries below need no try
// block; other exceptions pass through. Each query opens the file anew and closes it on return.
std::optional<detail::AudioSource> OpenSource(const std::filesystem::path& path) {
  try {
    return std::make_optional<detail::AudioSource>(path);
  } catch (const detail::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

bool CanDecode(const std::filesystem::path& path) { return OpenSource(path).has_value(); }

std::optional<std::string> AudioCodecName(const std::filesystem::path& path) {
  const std::optional<detail::AudioSource> source = OpenSource(path);
  if (!source) return std::nullopt;
  return std::string(avcodec_get_name(source->Stream().codecpar->codec_id));
}

std::optional<std::chrono::duration<double>> SourceDuration(const std::filesystem::path& path) {
  const std::optional<detail::AudioSource> source = OpenSource(path);
  if (!source) return std::nullopt;
  // A source that opens but states no duration gives the same answer as one that cannot be opened.
  const std::optional<double> seconds = source->DurationSeconds();
  if (!seconds) return std::nullopt;
  return std::chrono::duration<double>(*seconds);
}

// For 180 s as MP3 at 192 kbit/s: 24000 bytes/s times 180.078 s, about 4.32 MB. As Vorbis at
// quality 5: 20000 times 180 times 1.15, plus 8192, about 4.15 MB.
std::uint64_t EstimateConvertedSize(std::chrono::duration<double> duration, const ConversionSettings& settings) {
  const double bytesPerSecond = NominalBitrate(settings) / 8.0;
  // A negative duration counts as zero; converting a negative double to an unsigned integer would
  // be undefined.
  const double seconds = std::max(0.0, duration.count());
  const double bytes = settings.format == OutputFormat::Mp3
                           ? (seconds + kMp3ExtraFrames * kMp3FrameSeconds) * bytesPerSecond
                           : seconds * bytesPerSecond * kVorbisMargin + kVorbisHeaderBytes;
  return static_cast<std::uint64_t>(std::ceil(bytes));
}

std::optional<std::uint64_t> EstimateConvertedSize(const std::filesystem::path& source,
                                                   const ConversionSettings& settings) {
  const auto duration = SourceDuration(source);
  if (!duration) return std::nullopt;
  return EstimateConvertedSize(*duration, settings);
}

}  // namespace decklist::infra::convert
