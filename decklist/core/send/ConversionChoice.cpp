#include "core/send/ConversionChoice.h"

#include <charconv>
#include <cstdlib>

namespace decklist::send {

std::optional<convert::ConversionSettings> ParseConversionChoice(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view format = text.substr(0, colon);
  const std::string_view number = text.substr(colon + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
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

convert::ConversionSettings ConversionChoiceFromEnvironment() {
  const char* text = std::getenv(kConversionVariable);
  if (text == nullptr) return {};
  return ParseConversionChoice(text).value_or(convert::ConversionSettings{});
}

}  // namespace decklist::send
