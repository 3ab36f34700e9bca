// SPDX-License-Identifier: GPL-3.0-or-later
// Comment text conversions and how one comment item is filed.
#include <gtest/gtest.h>

#include "OggFileInfo.h"
#include "VorbisComment.h"
#include "platform/AsciiText.h"

using trackmeta::ogg::DecodeUtf8;
using trackmeta::ogg::EncodeUtf8;
using trackmeta::ogg::FindKnownField;
using trackmeta::ogg::FindKnownFieldIgnoringCase;
using trackmeta::ogg::ParseCommentField;
using trackmeta::ogg::ParseTrackNumber;
using trackmeta::ogg::TOggFileInfo;
using trackmeta::ogg::kArtistField;
using trackmeta::ogg::kTitleField;
using trackmeta::ogg::kTrackNumberField;

TEST(DecodeUtf8, ABrokenSequenceEndsTheTextAndAFourByteLeadIsReadAsThree) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  // In the last row F0 adds nothing to the low 16 bits, 9F gives 0x1F << 6 = 0x7C0 and 98 gives
  // 0x18, together 0x7D8. The 80 left over cannot start a character, so the text ends there.
  const Case cases[] = {
      {"plain", u"plain"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xE5\xA4\x9C\xE6\x9B\xB2", u"\u591C\u66F2"},   // 夜曲
      {"ab\xC3\x28xyz", u"ab"},                         // broken sequence cuts the rest
      {"ab\xE5\xA4", u"ab"},                            // sequence missing its last byte
      {"\xC3", u""},
      {"x\xF0\x9F\x98\x80", u"x\u07D8"},  // a 4-byte lead is read as 3 bytes, kept in 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.utf8), c.expected) << c.utf8;
}

TEST(EncodeUtf8, OneCodeUnitAtATime) {
  EXPECT_EQ(EncodeUtf8(u"A\u00E9\u591C"), "A\xC3\xA9\xE5\xA4\x9C");
  // These are the two sides of a length change: U+07FF is the last code unit to fit in two bytes,
  // U+0800 the first to need three.
  EXPECT_EQ(EncodeUtf8(u"\u07FF\u0800"), "\xDF\xBF\xE0\xA0\x80");
  // A surrogate pair becomes two three-byte sequences.
  EXPECT_EQ(EncodeUtf8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(u"\u591C\u66F2 x")), u"\u591C\u66F2 x");
}

// The result is one byte, so 300 gives 44 and -1 gives 255. Text that is not wholly a number gives
// 0, as does one too large to parse: 99999999999 is not cut to its low byte, which would be 255.
TEST(ParseTrackNumber, TakesTheNumberBeforeTheSlashAsOneByte) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case cases[] = {{"7", 7},    {"03", 3},  {"3/12", 3}, {"7/12", 7}, {"300", 44},  {" 5", 5},
                        {"+8", 8},   {"-1", 255}, {"", 0},    {"abc", 0},  {"5a", 0},    {"/12", 0},
                        {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseTrackNumber(c.text), c.expected) << "'" << c.text << "'";
}

// A stored name is one of the known names when it equals one upper-cased:
// every byte at every place of every name, and every name cut or grown.
TEST(FindKnownFieldIgnoringCase, MatchesExactlyTheNamesThatUpperCaseToAKnownOne) {
  for (const std::string_view known : trackmeta::ogg::kKnownFieldNames) {
    for (size_t at = 0; at < known.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string name(known);
        name[at] = static_cast<char>(byte);
        EXPECT_EQ(FindKnownFieldIgnoringCase(name), FindKnownField(platform::UpperCaseAscii(name))) << name;
      }
    }
    const std::string lower = [&] {
      std::string text(known);
      for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
      return text;
    }();
    EXPECT_EQ(FindKnownFieldIgnoringCase(lower), FindKnownField(known)) << lower;
    EXPECT_EQ(FindKnownFieldIgnoringCase(known.substr(1)), FindKnownField(known.substr(1))) << known;
    EXPECT_EQ(FindKnownFieldIgnoringCase(std::string(known) + "S"), std::nullopt) << known;
  }
  EXPECT_EQ(FindKnownFieldIgnoringCase(""), std::nullopt);
}

// The pair passed with each item is its offset and length in the file. The first item without an
// equals sign becomes the vendor and a later one is dropped, so the order of these calls matters.
TEST(ParseCommentField, FilesKnownExtraAndVendorItems) {
  TOggFileInfo info;
  ParseCommentField("TITLE=First", {100, 11}, info);
  ParseCommentField("title=Second", {200, 12}, info);  // names compare upper-cased; the later wins
  ParseCommentField("tracknumber=03", {300, 14}, info);
  ParseCommentField("replaygain_track_gain=-3.20 dB", {400, 30}, info);
  ParseCommentField("ARTIST=\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6", {500, 16}, info);  // 周杰伦 in UTF-8
  ParseCommentField("Xiph vendor", {600, 11}, info);
  ParseCommentField("later item without equals", {700, 25}, info);
  ParseCommentField("=nameless", {800, 9}, info);
  // The name starts with ARTIST but is not equal to it, so it must be filed as an extra and leave
  // the artist alone.
  ParseCommentField("ARTIST-ish=  padded value  ", {900, 27}, info);

  EXPECT_EQ(info.FieldValues[kTitleField], "Second");
  // The stored span covers the value only: the item starts at 200 and "title=" takes 6 bytes,
  // which gives 206 and leaves 12 - 6 = 6.
  EXPECT_EQ(info.FieldStored[kTitleField].Offset, 206);
  EXPECT_EQ(info.FieldStored[kTitleField].Length, 6);
  EXPECT_EQ(info.FieldValues[kTrackNumberField], "03");
  EXPECT_EQ(info.FieldValues[kArtistField], "\xD6\xDC\xBD\xDC\xC2\xD7");  // 周杰伦 in GBK
  EXPECT_EQ(info.Vendor, "Xiph vendor");
  // Extras are joined by NUL bytes, so the expected string needs its length spelled out: 30 + 1 +
  // 9 + 1 + 23 = 64. Without it, the string would end at the first NUL.
  EXPECT_EQ(info.ExtraFields, std::string("REPLAYGAIN_TRACK_GAIN=-3.20 dB\0=nameless\0ARTIST-ISH=padded value", 64));
  ASSERT_EQ(info.ExtraStored.size(), 3u);
  EXPECT_EQ(info.ExtraItem(info.ExtraStored[1]), "=nameless");
  // The name and equals sign take 11 bytes, so the value starts at 911 and is 27 - 11 = 16 long.
  // The span keeps the padding that the text in ExtraFields has lost.
  EXPECT_EQ(info.ExtraStored[2].Value.Offset, 911);
  EXPECT_EQ(info.ExtraStored[2].Value.Length, 16);
}

// One character gives one question mark, not one for each of its three UTF-8 bytes, and the text
// after it is kept.
TEST(ParseCommentField, CharactersOutsideGbkBecomeQuestionMarks) {
  TOggFileInfo info;
  ParseCommentField("ARTIST=\xE0\xB9\x84x", {0, 11}, info);  // Thai letter, then x
  EXPECT_EQ(info.FieldValues[kArtistField], "?x");
}
