// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/AsciiText.h"

namespace {

using namespace std::string_literals;

TEST(AsciiText, UpperCasingTouchesOnlyTheLettersAToZ) {
  struct Case {
    std::string text, upper;
  };
  const Case cases[] = {
      {"a.Mp3", "A.MP3"},
      {"wm/albumtitle", "WM/ALBUMTITLE"},
      {"`az{@AZ[", "`AZ{@AZ["},               // the bytes around the letter ranges
      {"\xD6\xD0\xCE\xC4.ogg", "\xD6\xD0\xCE\xC4.OGG"},  // GBK bytes kept
      {"\xE0\xB9\x84x", "\xE0\xB9\x84X"},      // UTF-8 bytes kept
      {"\0a"s, "\0A"s},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::UpperCaseAscii(c.text), c.upper) << c.text;
  // These fail the build if the function stops working at compile time. 0xE1 is 'a' (0x61) with
  // the top bit set, so ignoring that bit would show.
  static_assert(platform::UpperAscii('q') == 'Q' && platform::UpperAscii('Q') == 'Q');
  static_assert(platform::UpperAscii('\xE1') == '\xE1');
}

// Every byte value in every position, beside neighbours at the edges of the
// letters, upper-cases as UpperAscii does it byte by byte.
TEST(AsciiText, FourBytesAtOnceUpperCaseAsEachAlone) {
  const auto byteWise = [](uint32_t word) {
    uint32_t upper = 0;
    for (int i = 0; i < 4; ++i) {
      const auto c = static_cast<char>((word >> (8 * i)) & 0xFF);
      upper |= uint32_t{static_cast<uint8_t>(platform::UpperAscii(c))} << (8 * i);
    }
    return upper;
  };
  for (const uint32_t neighbours : {0x00000000u, 0xFFFFFFFFu, 0x7A617A61u, 0x607B607Bu, 0xE1FAE1FAu, 0x40405B5Bu}) {
    for (uint32_t value = 0; value < 256; ++value) {
      for (int position = 0; position < 4; ++position) {
        const uint32_t shift = 8u * static_cast<uint32_t>(position);
        const uint32_t word = (neighbours & ~(0xFFu << shift)) | (value << shift);
        ASSERT_EQ(platform::UpperAsciiBytes(word), byteWise(word)) << std::hex << word;
      }
    }
  }
}

TEST(AsciiText, TrimmingDropsEveryByteUpTo0x20AtTheEndsAndNothingElse) {
  struct Case {
    std::string text, trimmed, trailingTrimmed;
  };
  const Case cases[] = {
      {"  Title \t\r\n", "Title", "  Title"},
      {"\0\x01x y\0\0"s, "x y", "\0\x01x y"s},
      {"\x20\x21\x7F\x20", "\x21\x7F", "\x20\x21\x7F"},  // '!' and DEL are kept
      {"\xD6\xD0 \xCE\xC4 ", "\xD6\xD0 \xCE\xC4", "\xD6\xD0 \xCE\xC4"},  // GBK pairs stay whole
      {"\x80\xFF", "\x80\xFF", "\x80\xFF"},
      {" \t\0 "s, "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TrimControlAndSpace(c.text), c.trimmed) << c.text;
    EXPECT_EQ(platform::TrimTrailingControlAndSpace(c.text), c.trailingTrimmed) << c.text;
  }
}

// Words of eight bytes and the bytes after them: a high byte anywhere, in a
// text of any length, makes it non-ASCII.
TEST(AsciiText, AnyByteFrom0x80OnMakesATextNonAscii) {
  for (size_t length = 0; length <= 17; ++length) {
    const std::string ascii(length, '\x7F');
    EXPECT_TRUE(platform::IsAsciiText(ascii)) << length;
    for (size_t at = 0; at < length; ++at) {
      for (const char high : {'\x80', '\xFF'}) {
        std::string text = ascii;
        text[at] = high;
        EXPECT_FALSE(platform::IsAsciiText(text)) << length << " at " << at;
      }
    }
  }
}

}  // namespace
