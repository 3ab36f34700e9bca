// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/ConversionSettings.h"

#include <algorithm>
#include <array>

namespace decklist::infra::convert {
namespace {

// Checks conversion settings and derives the target bit rate and file extension from them. The
// check accepts only the MP3 rates listed here and the Vorbis qualities that the nominal table
// covers; the rate lookup indexes that same table.
constexpr std::array kMp3BitratesKbps{128, 192, 256, 320};
constexpr int kLowestVorbisQuality = 3;
// libvorbis's nominal rates for 44.1 kHz stereo at qualities 3 to 8 (kbit/s).
constexpr std::array kVorbisNominalKbps{112, 128, 160, 192, 224, 256};
// Follows the table's length: 3 + 6 - 1 = 8. The refusal text in SettingsProblem spells out its
// limits by hand.
constexpr int kHighestVorbisQuality = kLowestVorbisQuality + static_cast<int>(kVorbisNominalKbps.size()) - 1;

}  // namespace

std::optional<std::string> SettingsProblem(const ConversionSettings& settings) {
  switch (settings.format) {
    case OutputFormat::Mp3:
      if (std::find(kMp3BitratesKbps.begin(), kMp3BitratesKbps.end(), settings.mp3BitrateKbps) ==
          kMp3BitratesKbps.end()) {
        return "MP3 bit rate " + std::to_string(settings.mp3BitrateKbps) +
               " kbit/s is not one of 128, 192, 256 or 320";
      }
      return std::nullopt;
    case OutputFormat::OggVorbis:
      if (settings.vorbisQuality < kLowestVorbisQuality || settings.vorbisQuality > kHighestVorbisQuality) {
        return "Vorbis quality " + std::to_string(settings.vorbisQuality) + " is outside 3 to 8";
      }
      return std::nullopt;
  }
  return "unknown output format";
}

int NominalBitrate(const ConversionSettings& settings) {
  if (settings.format == OutputFormat::Mp3) return settings.mp3BitrateKbps * 1000;
  // Callers may pass settings that were never checked, and an unclamped quality could index
  // outside the table. Quality 10 becomes 8, index 5, hence 256000 bit/s.
  const int quality = std::clamp(settings.vorbisQuality, kLowestVorbisQuality, kHighestVorbisQuality);
  return kVorbisNominalKbps[static_cast<std::size_t>(quality - kLowestVorbisQuality)] * 1000;
}

const char* OutputExtension(OutputFormat format) { return format == OutputFormat::Mp3 ? "mp3" : "ogg"; }

}  // namespace decklist::infra::convert
