// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Converts one audio file that the player cannot play (FLAC, M4A with AAC or
// ALAC, Opus, WavPack, APE, AIFF, WAV... whatever FFmpeg decodes; the first
// audio stream) to MP3 or Ogg Vorbis at 44.1 kHz stereo.
//
// The output is written to a hidden temporary file beside the destination and
// renamed onto it only when complete and synced; a cancelled or failed
// conversion leaves nothing behind. The output carries no tags: the caller
// writes them into the finished file before it takes its name
// (ConvertUncommitted, then ConvertedFile::Commit).
// Paths are the file system's (UTF-8), not the model's GBK strings.
#include <filesystem>
#include <functional>

#include "infra/convert/ConversionResult.h"
#include "infra/convert/ConversionSettings.h"

namespace decklist::infra::convert {

// Told the fraction done (0 to 1, from the audio decoded against the
// source's duration); returning false cancels the conversion.
using ConversionProgress = std::function<bool(double fraction)>;

class AudioConverter {
 public:
  explicit AudioConverter(ConversionSettings settings = {});

  const ConversionSettings& Settings() const { return settings_; }

  // Converts `source` into `destination`, in memory bounded whatever the
  // file's length. Blocks; `progress` runs on the calling thread, after every
  // decoded frame and once with 1 when the file is in place. Safe to call
  // from several threads at once.
  ConversionResult Convert(const std::filesystem::path& source, const std::filesystem::path& destination,
                           const ConversionProgress& progress = {}) const;
  // The same, but stops short of the final name: a converted result's
  // `output` is the finished file for the caller to commit. `progress` is
  // not told 1.
  ConversionResult ConvertUncommitted(const std::filesystem::path& source, const std::filesystem::path& destination,
                                      const ConversionProgress& progress = {}) const;

 private:
  ConversionSettings settings_;
};

}  // namespace decklist::infra::convert
