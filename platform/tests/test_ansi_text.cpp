// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/AnsiText.h"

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
  EXPECT_EQ(platform::Utf8ToAnsiLossy("a\U0001F3B5b\u4E2D"), "a?b\xD6\xD0");
  EXPECT_EQ(platform::Utf8ToAnsiLossy("x\xFFy"), "x?y");
}

TEST(AnsiText, LeadBytesAreThoseThatOpenAGbkPair) {
  EXPECT_TRUE(platform::IsAnsiLeadByte(0x81));
  EXPECT_TRUE(platform::IsAnsiLeadByte(0xFE));
  EXPECT_FALSE(platform::IsAnsiLeadByte(0x80));
  EXPECT_FALSE(platform::IsAnsiLeadByte('\\'));
}

}  // namespace
