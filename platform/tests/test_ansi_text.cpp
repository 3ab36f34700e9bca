// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/AnsiText.h"
#include "Utf16ToAnsiTable.h"

namespace {

// "中文" in GBK, UTF-8 and UTF-16.
const std::string kGbk = "\xD6\xD0\xCE\xC4";
const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::u16string kUtf16 = u"\u4E2D\u6587";

TEST(AnsiText, ConvertsChineseBetweenAllThreeEncodings) {
  EXPECT_EQ(platform::AnsiToUtf16(kGbk), kUtf16);
  EXPECT_EQ(platform::Utf16ToAnsi(kUtf16), kGbk);
  EXPECT_EQ(platform::AnsiToUtf8(kGbk), kUtf8);
  EXPECT_EQ(platform::Utf8ToAnsi(kUtf8), kGbk);
  EXPECT_EQ(platform::Utf8ToUtf16(kUtf8), kUtf16);
  EXPECT_EQ(platform::Utf16ToUtf8(kUtf16), kUtf8);
  EXPECT_EQ(platform::AnsiToUtf8("plain ascii"), "plain ascii");
}

TEST(AnsiText, StrictConversionsRefuseWhatHasNoCounterpart) {
  EXPECT_FALSE(platform::AnsiToUtf8("\xD6"));                // cut lead byte
  EXPECT_FALSE(platform::Utf8ToAnsi("\xF0\x9F\x8E\xB5"));    // emoji: not in GBK
  EXPECT_FALSE(platform::Utf8ToUtf16("\xC3"));               // cut sequence
  EXPECT_FALSE(platform::Utf16ToAnsi(std::u16string(1, char16_t{0xD800})));  // lone surrogate
}

TEST(AnsiText, LossyConversionsReplaceWithQuestionMarks) {
  EXPECT_EQ(platform::Utf16ToAnsiLossy(u"a\U0001F3B5b\u4E2D"), "a?b\xD6\xD0");
  EXPECT_EQ(platform::AnsiToUtf16Lossy("x\xFF"), u"x?");
  std::u16string reused = u"an older and longer text";
  platform::AssignAnsiToUtf16Lossy(reused, "x\xFF");
  EXPECT_EQ(reused, u"x?");
  platform::AssignAnsiToUtf16Lossy(reused, "ab");
  EXPECT_EQ(reused, u"ab");
  EXPECT_EQ(platform::Utf8ToAnsiLossy("a\U0001F3B5b\u4E2D"), "a?b\xD6\xD0");
  EXPECT_EQ(platform::Utf8ToAnsiLossy("x\xFFy"), "x?y");
}

// Every code unit outside the surrogates becomes what the strict
// conversion makes of it, or "?" where that has none; so does a text of
// many, and a text holding one as it is filled again.
TEST(AnsiText, LossyFromUtf16GivesEveryUnitItsStrictBytesOrAQuestionMark) {
  std::u16string all;
  std::string expected;
  for (uint32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const std::u16string text(1, static_cast<char16_t>(unit));
    const std::string bytes = platform::Utf16ToAnsi(text).value_or("?");
    ASSERT_EQ(platform::Utf16ToAnsiLossy(text), bytes) << std::hex << unit;
    all += text;
    all += u'|';
    expected += bytes + "|";
  }
  EXPECT_EQ(platform::Utf16ToAnsiLossy(all), expected);
  std::string reused = "old text";
  platform::AssignUtf16ToAnsiLossy(reused, all);
  EXPECT_EQ(reused, expected);
  platform::AssignUtf16ToAnsiLossy(reused, u"ab");
  EXPECT_EQ(reused, "ab");
}

TEST(AnsiText, StrictConversionsIntoABufferGiveWhatTheOthersGive) {
  std::u16string wide = u"an older and longer text";
  std::string narrow = "an older and longer text";
  for (const std::string& ansi : {std::string("ab"), std::string("\xD6\xD0" "a"), std::string()}) {
    ASSERT_TRUE(platform::AssignAnsiToUtf16(wide, ansi)) << ansi;
    EXPECT_EQ(std::optional(wide), platform::AnsiToUtf16(ansi));
    ASSERT_TRUE(platform::AssignUtf16ToAnsi(narrow, wide));
    EXPECT_EQ(narrow, ansi);
  }
  EXPECT_FALSE(platform::AssignAnsiToUtf16(wide, "\xD6"));  // a lead byte alone
  EXPECT_FALSE(platform::AssignUtf16ToAnsi(narrow, u"\U0001F3B5"));  // no GBK form
}

// The ASCII at the start of a text is narrowed four units at a time: every
// length, and a unit that is not ASCII (whose low byte alone would be) at
// every place, against a plain loop.
TEST(AnsiText, LeadingAsciiIsNarrowedUpToTheFirstOtherUnit) {
  for (size_t length = 0; length <= 10; ++length) {
    for (size_t otherAt = 0; otherAt <= length; ++otherAt) {
      std::u16string text;
      for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(i == otherAt ? 0x0141 : u'a' + i);
      std::string out(length, '\0');
      EXPECT_EQ(platform::detail::NarrowLeadingAscii(text, out.data()), otherAt) << length << " " << otherAt;
      for (size_t i = 0; i < otherAt; ++i) EXPECT_EQ(out[i], static_cast<char>('a' + i)) << length << " " << i;
    }
  }
}

// A surrogate makes one "?": a high one with whatever follows it (a low
// one or not), a high one at the end, a low one alone.
TEST(AnsiText, LossyFromUtf16TakesEachSurrogateWithWhatFollows) {
  struct Case {
    std::u16string utf16;
    std::string expected;
  };
  const Case cases[] = {
      {u"a🎵b", "a?b"},
      {std::u16string(u"a") + char16_t{0xD83C} + u"\u4E2Db", "a?b"},  // high, then no low: both go
      {std::u16string(u"\u4E2D") + char16_t{0xD83C}, "\xD6\xD0?"},    // high at the end
      {std::u16string(u"a") + char16_t{0xDFB5} + u"b", "a?b"},        // low alone
      {std::u16string(u"\u4E2D") + char16_t{0xDFB5} + char16_t{0xD83C} + char16_t{0xDFB5}, "\xD6\xD0??"},
      {std::u16string{char16_t{0xD83C}, char16_t{0xD83C}, u'x'}, "?x"},
      {std::u16string{char16_t{0xDBFF}, char16_t{0xDFFF}, char16_t{0xD800}, char16_t{0xDC00}}, "??"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Utf16ToAnsiLossy(c.utf16), c.expected);
    std::string reused = "old";
    platform::AssignUtf16ToAnsiLossy(reused, c.utf16);
    EXPECT_EQ(reused, c.expected);
  }
}

TEST(AnsiText, LeadBytesAreThoseThatOpenAGbkPair) {
  EXPECT_TRUE(platform::IsAnsiLeadByte(0x81));
  EXPECT_TRUE(platform::IsAnsiLeadByte(0xFE));
  // 0x80 lies just below the first lead byte 0x81.
  EXPECT_FALSE(platform::IsAnsiLeadByte(0x80));
  EXPECT_FALSE(platform::IsAnsiLeadByte('\\'));
}

}  // namespace
