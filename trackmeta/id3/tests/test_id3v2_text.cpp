// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of ID3v2 text frame data (all four encodings, byte-order marks,
// comment and link descriptions) and the track number rule.
#include <gtest/gtest.h>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "ID3v2Text.h"

namespace {

using namespace std::string_literals;
using trackmeta::id3::DecodeCommentText;
using trackmeta::id3::DecodeFrameText;
using trackmeta::id3::DecodeLinkText;
using trackmeta::id3::ParseTrackNumber;

// The data is a frame's content without its header and starts with the encoding byte. Literals
// with zero bytes need the s suffix; without it the string would end at the first zero.
struct TextCase {
  const char* name;
  std::string data;
  std::string expected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FrameText : public testing::TestWithParam<TextCase> {};

TEST_P(FrameText, DecodesToAnsi) {
  EXPECT_EQ(DecodeFrameText(GetParam().data), GetParam().expected);
}

const std::string kZw = trackmeta::id3::testing::kGbkZhongWen;

// A zero inside ANSI text is kept, while UTF-16 and UTF-8 text ends at the first one. UTF-16 has
// to be handled in whole units: in FF FE FF 4E 41 00 the third byte belongs to the unit 4EFF and
// not to a mark. The surrogate pair D83D DE00 is one character, so it gives one question mark and
// not two.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameText,
    testing::Values(
        TextCase{"Empty", "", ""},
        TextCase{"AnsiTrimmedAtBothEnds", "\0  Title \0\0\0"s, "Title"},
        TextCase{"AnsiKeepsInnerZero", "\0A\0B\0"s, "A\0B"s},
        TextCase{"AnsiGbkBytes", "\0"s + kZw, kZw},
        TextCase{"Utf16LittleEndianMark", "\x01\xFF\xFE\x2D\x4E\x87\x65\0\0"s, kZw},
        TextCase{"Utf16BigEndianMark", "\x01\xFE\xFF\x4E\x2D\x65\x87\0\0"s, kZw},
        TextCase{"Utf16WithoutMarkIsLittleEndian", "\x01\x41\x00\x62\x00"s, "Ab"},
        TextCase{"Utf16KeepsUnitsEndingInFF", "\x01\xFF\xFE\xFF\x4E\x41\x00"s,
                 trackmeta::id3::testing::kGbkFang + "A"},
        TextCase{"Utf16EndsAtZeroUnit", "\x01\xFF\xFE\x41\x00\x00\x00\x42\x00"s, "A"},
        TextCase{"Utf16OddTrailingByteIgnored", "\x01\xFF\xFE\x41\x00\x42"s, "A"},
        TextCase{"Utf16NotInGbkBecomesQuestionMark", "\x01\xFF\xFE\x3D\xD8\x00\xDE"s, "?"},
        TextCase{"Utf16BigEndianEncoding", "\x02\x4E\x2D\x65\x87\0\0"s, kZw},
        TextCase{"Utf16BigEndianEncodingHonoursLittleMark", "\x02\xFF\xFE\x2D\x4E"s, "\xD6\xD0"},
        TextCase{"Utf8", "\x03\xE4\xB8\xAD\xE6\x96\x87\0"s, kZw},
        TextCase{"Utf8WithMark", "\x03\xEF\xBB\xBF\x41 \0"s, "A"},
        TextCase{"Utf8EndsAtZero", "\x03" "A\0B"s, "A"},
        TextCase{"InvalidUtf8TakenAsAnsi", "\x03"s + kZw, kZw}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class CommentText : public testing::TestWithParam<TextCase> {};

TEST_P(CommentText, DropsLanguageAndDescription) {
  EXPECT_EQ(DecodeCommentText(GetParam().data), GetParam().expected);
}

// The data is the encoding byte, three language letters, the description, a zero and the text. In
// the even-offset case 41 00 00 42 00 00 43 00 splits into the units 0041, 4200, 0000 and 0043:
// the zeros at offsets 1 and 2 belong to different units, so the separator is at offset 4 and the
// text is "C".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentText,
    testing::Values(
        TextCase{"AnsiWithDescription", "\0engdesc\0The text\0"s, "The text"},
        TextCase{"AnsiEmptyDescription", "\0eng\0The text"s, "The text"},
        TextCase{"AnsiNoSeparatorKeepsAll", "\0engOnly"s, "Only"},
        TextCase{"Utf16DescriptionA", "\x01" "eng\x41\x00\x00\x00\x54\x00\x78\x00"s, "Tx"},
        TextCase{"Utf16MarksEachPart",
                 "\x01" "eng\xFF\xFE\x00\x00\xFF\xFE\x2D\x4E\x87\x65\x00\x00"s, kZw},
        TextCase{"Utf16SeparatorOnlyAtEvenOffsets",
                 "\x01" "eng\x41\x00\x00\x42\x00\x00\x43\x00"s, "C"},
        TextCase{"Utf16NoSeparatorDropsFirstByte", "\x01" "eng\x00\x41\x00\x42\x00"s, "AB"},
        TextCase{"Utf8", "\x03" "eng\0\xE4\xB8\xAD\xE6\x96\x87"s, kZw},
        TextCase{"TooShort", "\0en"s, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(LinkText, UrlFollowsTheDescriptionInSingleBytes) {
  EXPECT_EQ(DecodeLinkText("\0\0http://a.b/c\0"s), "http://a.b/c");
  // With no zero to end a description, everything behind the encoding byte is the URL.
  EXPECT_EQ(DecodeLinkText("\0http://a.b/c"s), "http://a.b/c");
  EXPECT_EQ(DecodeLinkText("\0home\0http://a.b/c"s), "http://a.b/c");
  // A UTF-16 description does not make the URL UTF-16.
  EXPECT_EQ(DecodeLinkText("\x01\xFF\xFE\x41\x00\x00\x00http://a.b/c"s), "http://a.b/c");
  EXPECT_EQ(DecodeLinkText(""), "");
}

TEST(TrackNumber, ReadsTheTextBeforeTheSlash) {
  struct Case {
    const char* text;
    uint16_t expected;
  };
  // The number must fit in 32 bits, and its low 16 bits are returned: 65537 gives 1, and
  // 999999999, which is 0x3B9AC9FF, gives 0xC9FF or 51711. Decimal values outside the signed range
  // give 0, while hexadecimal may use all 32 bits, so $FFFFFFFF gives 65535. A stray character
  // before the slash, even a closing blank, makes the result 0; what follows the slash does not
  // matter.
  for (const Case& c : {Case{"3/12", 3}, Case{"5", 5}, Case{"+7", 7}, Case{"-1", 65535},
                        Case{"$1F", 31}, Case{"0x10", 16}, Case{"0X1f/2", 31}, Case{"-$2", 65534},
                        Case{"A", 0}, Case{"", 0}, Case{"/5", 0}, Case{"3 ", 0}, Case{"1x", 0},
                        Case{"$", 0}, Case{"0x", 0}, Case{"65537", 1},
                        Case{"2147483647", 65535}, Case{"2147483648", 0},
                        Case{"-2147483647", 1}, Case{"-2147483649", 0}, Case{"$FFFFFFFF", 65535}, Case{"$100000000", 0},
                        Case{"12/", 12}, Case{"7/x", 7}, Case{"999999999", 51711}, Case{"0123456789/3", 52501},
                        Case{"1234567890", 722}}) {
    EXPECT_EQ(ParseTrackNumber(c.text), c.expected) << c.text;
  }
}

}  // namespace
