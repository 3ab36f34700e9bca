// SPDX-License-Identifier: GPL-3.0-or-later
// The user's choice of what files the player cannot play become.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/send/ConversionChoice.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

using convert::OutputFormat;

// Runs ParseConversionChoice over texts of the form format:value and checks that each is either
// read into the right format and setting or refused.
TEST(ConversionChoiceTest, NamesAFormatAndItsSetting) {
  struct Case {
    const char* text;
    bool valid;
    OutputFormat format;
    int value;  // MP3 bit rate or Vorbis quality
  };
  // 160 is refused although it lies between 128 and 320, so bit rates are picked from a set; for
  // Ogg, 2 and 9 fall just outside the accepted 3 and 8.
  const Case cases[] = {
      {"mp3:128", true, OutputFormat::Mp3, 128},     {"mp3:320", true, OutputFormat::Mp3, 320},
      {"ogg:3", true, OutputFormat::OggVorbis, 3},   {"ogg:8", true, OutputFormat::OggVorbis, 8},
      {"mp3:160", false, OutputFormat::Mp3, 0},      {"ogg:9", false, OutputFormat::Mp3, 0},
      {"ogg:2", false, OutputFormat::Mp3, 0},        {"flac:5", false, OutputFormat::Mp3, 0},
      {"mp3", false, OutputFormat::Mp3, 0},          {"mp3:192k", false, OutputFormat::Mp3, 0},
      {"", false, OutputFormat::Mp3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto settings = ParseConversionChoice(c.text);
    ASSERT_EQ(settings.has_value(), c.valid);
    // Refused rows stop here, so their format and value are fillers that nothing compares.
    if (!settings) continue;
    EXPECT_EQ(settings->format, c.format);
    EXPECT_EQ(c.format == OutputFormat::Mp3 ? settings->mp3BitrateKbps : settings->vorbisQuality, c.value);
  }
}

}  // namespace
}  // namespace decklist::core::send
