// SPDX-License-Identifier: GPL-3.0-or-later
// Path and name rules of the playlists, on GBK text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/AnsiPath.h"
#include "core/playlists/ListInfos.h"
#include "core/playlists/ListName.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// "乗" is 0x81 0x5C in GBK: its second byte looks like a backslash.
const std::string kBackslashTrail = "\x81\x5C";
// "乤" (0x81 0x61) and "丄" (0x81 0x41) differ only in a second byte that
// looks like an ASCII letter in either case.
const std::string kLowerTrail = "\x81\x61";
// A compare that folded the case of bytes one by one would take 0x61 and 0x41 for the same letter
// and so mix up two different characters.
const std::string kUpperTrail = "\x81\x41";

// A leading drive is replaced whatever its letter, and a path without one gets "H:" put in front.
// No separator is added: "a" becomes "H:a", and empty text becomes the bare drive.
TEST(ListRules, RebaseOnDrivePutsThePlayersDriveInFront) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"\\Music\\a.mp3", "H:\\Music\\a.mp3"},
      {"G:\\Music\\a.mp3", "H:\\Music\\a.mp3"},
      {"H:\\Music\\a.mp3", "H:\\Music\\a.mp3"},
      {"h:\\Music\\a.mp3", "H:\\Music\\a.mp3"},  // byte for byte: another drive text
      {"Music\\a.mp3", "H:Music\\a.mp3"},
      {"a", "H:a"},
      {"", "H:"},
  };
  for (const auto& c : cases) EXPECT_EQ(RebaseOnDrive("H:", c.stored), AnsiPath(c.expected)) << c.stored;
}

// Rows given as b, a, c are written as b, a, c: building the playlist strips the drive but does
// not sort.
TEST(ListRules, SavedPathsLoseTheDriveWhateverItsCase) {
  const TM3uFile file = BuildPlaylist("H:", {AnsiPath("H:\\Music\\b.mp3"), AnsiPath("h:\\Music\\a.mp3"), AnsiPath("H:\\Other\\c.ogg")});
  EXPECT_EQ(file.Serialize(), "#EXTM3U\r\n\\Music\\b.mp3\r\n\\Music\\a.mp3\r\n\\Other\\c.ogg\r\n");
  // With no drive to strip, the stored text keeps the "H:" it came with.
  EXPECT_EQ(StoredPath("", AnsiPath("H:\\a.mp3")), "H:\\a.mp3");
}

TEST(ListRules, RecordNamesComeFromTheFileName) {
  const M3uFileInfo info = MakeFileInfo(AnsiPath("H:\\System\\Road.Trip.M3U"));
  EXPECT_EQ(info.FileName, "Road.Trip.M3U");
  EXPECT_EQ(info.Name, "Road.Trip");
  EXPECT_EQ(info.FullPath, AnsiPath("H:\\System\\Road.Trip.M3U"));
  // Splitting at the last 0x5C byte would cut this character in half and leave ".m3u" as the file
  // name and an empty list name.
  EXPECT_EQ(MakeFileInfo(AnsiPath("H:\\System\\" + kBackslashTrail + ".m3u")).Name, kBackslashTrail);
}

TEST(ListRules, ListNamesMustBeFileNamesInsideTheFolder) {
  // These come close to the device names without being one, such as "COM10" and "LPT0" beside the
  // refused "COM1" and "lpt9".
  for (const std::string name : {"Road trip", "a.b", "con2", "COM10", "LPT0", "CONSOLE", "x CON", ".hidden"}) {
    EXPECT_TRUE(IsValidListName(name)) << name;
  }
  EXPECT_TRUE(IsValidListName(kBackslashTrail)) << "a second byte is not a separator";
  EXPECT_TRUE(IsValidListName(Gbk("我的歌")));
  // Device names are refused in either case and also with an extension, as in "Nul.txt". The last
  // entry is a GBK lead byte with no second byte after it.
  const std::vector<std::string> refused = {
      "",      "a\\b",  "a/b", "..\\x", "../x", "a:b",  "a*",   "a?",   "\"a\"", "<a>",
      "a|b",   "tab\t", "\x01", "a.",   "a ",   ".",    "..",   "CON",  "con",   "Nul.txt",
      "AUX .m3u", "PRN", "COM1", "lpt9", "LPT1.x", "\x81"};
  for (const auto& name : refused) EXPECT_FALSE(IsValidListName(name)) << name;
}

TEST(ListRules, GbkAwareComparison) {
  EXPECT_TRUE(EqualsIgnoreAsciiCase("H:\\Music\\A.mp3", "h:\\music\\a.MP3"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(kLowerTrail, kUpperTrail)) << "second bytes must match exactly";
  EXPECT_FALSE(EqualsIgnoreAsciiCase("ab", "abc"));
  // "x" is byte 0 and the two-byte character fills bytes 1 and 2, so the match starts at 3.
  EXPECT_EQ(FindIgnoreAsciiCase("x" + kLowerTrail + "h:", "H:"), 3u);
  // The bytes are 0x81 'A' 'h', so a plain byte search would report a match at 1.
  EXPECT_EQ(FindIgnoreAsciiCase(kUpperTrail + "h", "Ah"), std::string::npos) << "no match inside a character";
}

}  // namespace
}  // namespace decklist::core
