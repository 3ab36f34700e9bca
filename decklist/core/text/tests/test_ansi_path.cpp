// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {
namespace {

namespace fs = std::filesystem;

// Checks GBK paths against native paths, window text, their own parts and each other. Only the
// native path test needs a TempPlayer, because only there is a drive letter looked up; the others
// work on bytes alone. Several cases use a character whose second byte looks like "\" or a letter,
// which a plain byte scan would get wrong.
TEST(AnsiPath, FromANativePathAndBack) {
  TempPlayer player;  // drive T:
  const fs::path onPlayer = player.Music("月亮.mp3");
  const fs::path offDrive = "/tmp/歌/a.mp3";
  struct Case {
    const char* what;
    fs::path native;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"on a mapped drive, by its letter", onPlayer, Gbk("T:\\Music\\月亮.mp3")},
      {"elsewhere, its own path in GBK", offDrive, Gbk("/tmp/歌/a.mp3")},
      {"a name without a GBK form", "/tmp/\xF0\x9F\x8E\xB5.mp3", std::nullopt},  // U+1F3B5
  };
  for (const Case& c : cases) {
    const std::optional<AnsiPath> path = AnsiPath::FromNative(c.native);
    // Once both sides agree on having a value, the check of `path` below also covers the
    // dereference of c.bytes.
    ASSERT_EQ(path.has_value(), c.bytes.has_value()) << c.what;
    if (!path) continue;
    EXPECT_EQ(path->Bytes(), *c.bytes) << c.what;
    EXPECT_EQ(path->ToNative(), c.native) << c.what;
  }
  EXPECT_EQ(AnsiPath(Gbk("Q:\\Music\\a.mp3")).ToNative(), std::nullopt) << "a drive not mapped";
  // T: is mapped here, so the failure can only come from the bytes: 0xFF lies outside the lead
  // byte range.
  EXPECT_EQ(AnsiPath("T:\\\xFF").ToNative(), std::nullopt) << "bytes that are not GBK";
}

TEST(AnsiPath, FromTextAndBack) {
  const QString text = QString::fromUtf8("T:\\Music\\夜曲.ogg");
  const std::optional<AnsiPath> path = ToAnsiPath(text);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->Bytes(), Gbk("T:\\Music\\夜曲.ogg"));
  EXPECT_EQ(FromAnsi(*path), text);
  EXPECT_FALSE(ToAnsiPath(QString::fromUtf8("T:\\\xF0\x9F\x8E\xB5.mp3")).has_value())
      << "a character without a GBK form is no path rather than a \"?\"";
  // The way to the screen replaces the bad byte, while the way back from text refuses.
  EXPECT_EQ(FromAnsi(AnsiPath("T:\\\xFF")), QStringLiteral("T:\\?"));
}

TEST(AnsiPath, PartsStepOverWholeCharacters) {
  // "\x81\x5C" is one GBK character whose second byte looks like "\".
  const AnsiPath track("T:\\Music\\\x81\x5C.mp3");
  // A byte-wise search for the last "\" would stop inside the character and return ".mp3".
  EXPECT_EQ(track.FileName(), "\x81\x5C.mp3");
  EXPECT_EQ(track.Extension(), ".mp3");
  EXPECT_EQ(track.WithFileName("b.lrc"), AnsiPath("T:\\Music\\b.lrc"));
  // The dot belongs to the folder "a.b", and the separator after it rules it out.
  EXPECT_EQ(AnsiPath("T:\\a.b\\noext").Extension(), "");
  EXPECT_TRUE(track.OnDrive("T:"));
  EXPECT_FALSE(track.OnDrive("U:"));
  // Every string starts with the empty string, so OnDrive has to test for it separately.
  EXPECT_FALSE(track.OnDrive("")) << "no drive holds every path";
}

TEST(AnsiPath, TheSameFileIgnoresTheCaseOfAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"T:\\Music\\A.mp3", "t:\\music\\a.MP3", true},
      {"T:\\Music\\a.mp3", "T:\\Music\\a.mp3 ", false},
      {"T:\\\x81\x41.mp3", "T:\\\x81\x61.mp3", false},  // second bytes of two characters
  };
  for (const Case& c : cases) {
    const AnsiPath a(c.a), b(c.b);
    EXPECT_EQ(a.SameFileAs(b), c.same) << c.a << " / " << c.b;
    // The key has to agree with SameFileAs in both directions, for equal and for different files.
    EXPECT_EQ(a.CaselessKey() == b.CaselessKey(), c.same) << c.a << " / " << c.b;
    // Wrapping one side in std::string compares the characters; two const char* would compare
    // addresses.
    EXPECT_EQ(a == b, std::string(c.a) == c.b) << "equality stays byte for byte";
  }
}

}  // namespace
}  // namespace decklist::core::testing
