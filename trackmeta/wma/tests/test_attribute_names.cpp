// SPDX-License-Identifier: GPL-3.0-or-later
// The scans a WMA read makes of each attribute, four code units at a time:
// every place a null or a mismatch can fall, against a plain loop.
#include <gtest/gtest.h>

#include <string>

#include "AttributeNames.h"

namespace {

using trackmeta::wma::FoldedName;
using trackmeta::wma::IsName;
using trackmeta::wma::IsNameLE;
using trackmeta::wma::UnitsBeforeNull;
using trackmeta::wma::UnitsBeforeNullLE;

TEST(AttributeNames, UnitsBeforeNullFindsTheFirstNullWhereverItFalls) {
  for (size_t length = 0; length <= 13; ++length) {
    for (size_t nullAt = 0; nullAt <= length; ++nullAt) {
      // Units with one zero byte each: only a whole zero unit ends the text.
      std::u16string text(length, u'\0');
      for (size_t i = 0; i < length; ++i) text[i] = i % 2 == 0 ? u'\x0100' : u'\x0001';
      if (nullAt < length) text[nullAt] = u'\0';
      if (nullAt + 1 < length) text[nullAt + 1] = u'\0';  // a second null after the first changes nothing
      EXPECT_EQ(UnitsBeforeNull(text.data(), length), nullAt) << "length " << length << ", null at " << nullAt;
      // The same text as UTF-16LE bytes one byte off alignment.
      std::string bytes(1, '\xFF');
      for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
      EXPECT_EQ(UnitsBeforeNullLE(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, length), nullAt)
          << "length " << length << ", null at " << nullAt;
    }
  }
}

TEST(AttributeNames, IsNameFoldsAsciiLettersOnly) {
  static constexpr FoldedName kTrack("WM/TrackNumber");
  static constexpr FoldedName kTitle("Title");
  struct Case {
    std::u16string name;
    FoldedName known;
    bool same;
  };
  const Case cases[] = {
      {u"WM/TrackNumber", kTrack, true},
      {u"wm/tracknumber", kTrack, true},
      {u"WM/TRACKNUMBER", kTrack, true},
      {u"WM/TrackNumbe", kTrack, false},   // shorter
      {u"WM/TrackNumberX", kTrack, false}, // longer
      {u"WM/TrackNumbeR", kTrack, true},   // the last unit, past the last group of four
      {u"WM/TrackNumbes", kTrack, false},
      {u"XM/TrackNumber", kTrack, false},  // the first unit
      {u"WM\\TrackNumber", kTrack, false},
      {u"WM/Track\x00CEumber", kTrack, false},  // not ASCII, though its low byte is 'N'
      {u"WM/Track\x014Eumber", kTrack, false},
      {u"title", kTitle, true},
      {u"TITL\x0045", kTitle, true},
      {u"titl\x0065", kTitle, true},
      {u"TITL\x00C5", kTitle, false},
      {u"TIT\x004C\x0145", kTitle, false},
      {u"TITLE@", kTitle, false},
      {u"T\x0009TLE", kTitle, false},
      // Shorter than four units, four, and twice four.
      {u"url", FoldedName("URL"), true},
      {u"urk", FoldedName("URL"), false},
      {u"u", FoldedName("U"), true},
      {u"wm/a", FoldedName("WM/A"), true},
      {u"wm/b", FoldedName("WM/A"), false},
      {u"vm/a", FoldedName("WM/A"), false},
      {u"FileSize", FoldedName("FILESIZE"), true},
      {u"FileSizf", FoldedName("FILESIZE"), false},
      {u"FilfSize", FoldedName("FILESIZE"), false},
      {u"", FoldedName(""), true},
      // '@' and '[' lie just outside A-Z, '`' and '{' just outside a-z.
      {u"@ITLE", FoldedName("@ITLE"), true},
      {u"`ITLE", FoldedName("@ITLE"), false},
      {u"[ITLE", FoldedName("{ITLE"), false},
      {u"{ITLE", FoldedName("[ITLE"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsName(c.name, c.known), c.same) << std::string(c.name.begin(), c.name.end());
    // The same name as UTF-16LE bytes one byte off alignment.
    std::string bytes(1, '\xFF');
    for (char16_t unit : c.name) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    EXPECT_EQ(IsNameLE(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, c.name.size(), c.known), c.same)
        << std::string(c.name.begin(), c.name.end());
  }
}

}  // namespace
