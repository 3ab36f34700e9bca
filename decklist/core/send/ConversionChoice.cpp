// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/ConversionChoice.h"

#include <charconv>

#include "core/settings/Settings.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Translates between a "format:number" text and conversion settings, in both directions. Parsing
// splits at the first colon, stores the number in the field of the named format and lets
// SettingsProblem judge the result, so the ranges are not repeated here; reading the setting goes
// through the same parser.
std::optional<convert::ConversionSettings> ParseConversionChoice(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view format = text.substr(0, colon);
  const std::string_view number = text.substr(colon + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole rest must be one number: "mp3:192k" stops at the "k" and is refused, as are "mp3:"
  // and a value too large for int.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  convert::ConversionSettings settings;
  if (format == "mp3") {
    settings.format = convert::OutputFormat::Mp3;
    settings.mp3BitrateKbps = value;
  } else if (format == "ogg") {
    settings.format = convert::OutputFormat::OggVorbis;
    settings.vorbisQuality = value;
  } else {
    return std::nullopt;
  }
  if (convert::SettingsProblem(settings)) return std::nullopt;
  return settings;
}

std::string ConversionChoiceText(const convert::ConversionSettings& settings) {
  // Only the chosen format's number is written; the other one is lost in the text.
  if (settings.format == convert::OutputFormat::OggVorbis) return "ogg:" + std::to_string(settings.vorbisQuality);
  return "mp3:" + std::to_string(settings.mp3BitrateKbps);
}

convert::ConversionSettings ConversionChoiceFromSettings() {
  return settings::ReadOr(settings::kConversion, convert::ConversionSettings{}, ParseConversionChoice);
}

}  // namespace decklist::core::send
