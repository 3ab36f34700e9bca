// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/m3u/ExtInf.h"
#include "core/m3u/M3UFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Exercises TM3uFile through real files in a temporary folder: byte strings are loaded and the
// resulting Items compared, or Items are saved and the bytes on disk compared. Other tests follow
// the remembered file name from one call to the next, and look at what a save leaves in the
// folder, both when it succeeds and when it is made to fail. This printer sits in the namespace of
// TM3uItem so that GoogleTest finds it by argument-dependent lookup and shows a mismatch as
// number, title and path.
void PrintTo(const TM3uItem& item, std::ostream* os) {
  *os << "{" << item.Duration << ", \"" << item.Title << "\", \"" << item.Path << "\"}";
}

}  // namespace decklist::core

namespace {

using decklist::core::AnsiPath;
using decklist::core::TM3uFile;
using decklist::core::TM3uItem;

// Each case goes through the disk and into a new TM3uFile, so entries of one case cannot leak into
// the next. The expected items show the fallbacks: "#EXTINF:12" has no comma, so the number is -1
// and the whole line becomes the title, while "abc" before a comma loses only the number and keeps
// its title.
TEST(M3uFile, ReadsEntriesFromFileBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<TM3uItem> items;
  };
  // The NUL case passes its length, 15, because a std::string made from the bare literal would
  // stop at the NUL and the second path would never reach the file.
  const std::vector<Case> cases = {
      {"number, title and path", "#EXTM3U\r\n#EXTINF:123,Song\r\n\\Music\\a.mp3\r\n", {{123, "Song", "\\Music\\a.mp3"}}},
      {"minus one with a title", "#EXTINF:-1,Live\r\na.mp3\r\n", {{-1, "Live", "a.mp3"}}},
      {"letters in the number", "#EXTINF:abc,Title\r\na.mp3\r\n", {{-1, "Title", "a.mp3"}}},
      {"number without a comma", "#EXTINF:12\r\na.mp3\r\n", {{-1, "#EXTINF:12", "a.mp3"}}},
      {"commas in the title", "#EXTINF:5,a, b, c\r\na.mp3\r\n", {{5, "a, b, c", "a.mp3"}}},
      {"lower-case tag is a comment", "#extinf:5,x\r\na.mp3\r\n", {{-1, "", "a.mp3"}}},
      {"comment after EXTINF resets", "#EXTINF:5,x\r\n# note\r\na.mp3\r\n", {{-1, "", "a.mp3"}}},
      {"two paths", "a.mp3\r\nb.mp3\r\n", {{-1, "", "a.mp3"}, {-1, "", "b.mp3"}}},
      {"leading blanks kept", "  a.mp3\r\n", {{-1, "", "  a.mp3"}}},
      {"LF only", "#EXTINF:1,t\na.mp3\nb.mp3\n", {{1, "t", "a.mp3"}, {-1, "", "b.mp3"}}},
      {"CR only", "#EXTINF:1,t\ra.mp3\rb.mp3\r", {{1, "t", "a.mp3"}, {-1, "", "b.mp3"}}},
      {"no break after the last line", "#EXTM3U\r\na.mp3", {{-1, "", "a.mp3"}}},
      {"header only", "#EXTM3U\r\n", {}},
      {"empty file", "", {}},
      {"EXTINF without a path is dropped", "a.mp3\r\n#EXTINF:3,x\r\n", {{-1, "", "a.mp3"}}},
      {"NUL ends the text", std::string("a.mp3\r\n\0b.mp3\r\n", 15), {{-1, "", "a.mp3"}}},
      {"hexadecimal numbers", "#EXTINF:$10,h\r\na\r\n#EXTINF:0x1F,i\r\nb\r\n", {{16, "h", "a"}, {31, "i", "b"}}},
      {"overflow", "#EXTINF:99999999999,o\r\na\r\n", {{-1, "o", "a"}}},
      {"leading blanks and sign in the number", "#EXTINF: -7,s\r\na\r\n", {{-7, "s", "a"}}},
      {"empty number", "#EXTINF:,e\r\na\r\n", {{-1, "e", "a"}}},
      // Empty lines written by other programs are skipped and lose nothing.
      {"empty lines", "#EXTM3U\r\n\r\n#EXTINF:4,t\r\n\r\na.mp3\r\n\r\n\nb.mp3\r\n", {{4, "t", "a.mp3"}, {-1, "", "b.mp3"}}},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFileBytes(dir.Path() / "list.m3u", c.bytes);
    TM3uFile file;
    ASSERT_TRUE(file.LoadFromFile(AnsiPath(dir.File("list.m3u"))));
    EXPECT_EQ(file.Items, c.items);
  }
}

// An entry with -1 and an empty title gets its path line alone; a different number or a title
// brings an #EXTINF line before it. So {0, ""} still writes "#EXTINF:0,".
TEST(M3uFile, WritesHeaderExtInfAndPathsWithCrLf) {
  struct Case {
    const char* name;
    std::vector<TM3uItem> items;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"no entries", {}, "#EXTM3U\r\n"},
      {"path only", {{-1, "", "\\Music\\a.mp3"}}, "#EXTM3U\r\n\\Music\\a.mp3\r\n"},
      {"zero duration, empty title", {{0, "", "a"}}, "#EXTM3U\r\n#EXTINF:0,\r\na\r\n"},
      {"minus one with a title", {{-1, "Live", "a"}}, "#EXTM3U\r\n#EXTINF:-1,Live\r\na\r\n"},
      {"negative number", {{-5, "", "a"}, {-1, "", "b"}}, "#EXTM3U\r\n#EXTINF:-5,\r\na\r\nb\r\n"},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TM3uFile file;
    file.Items = c.items;
    ASSERT_TRUE(file.SaveToFile(AnsiPath(dir.File("out.m3u"))));
    EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "out.m3u"), c.bytes);
  }
}

// The bytes must pass through load and save with no conversion. In the second path 0x95 0x5C is
// one character, so code that took 0x5C for a separator could damage it.
TEST(M3uFile, GbkTitleAndPathRoundTripByteForByte) {
  // "#EXTINF:215,中文歌" then "\Music\中文.mp3", GBK, no byte-order mark.
  const std::string bytes =
      "#EXTM3U\r\n#EXTINF:215,\xD6\xD0\xCE\xC4\xB8\xE8\r\n\\Music\\\xD6\xD0\xCE\xC4.mp3\r\n"
      "\\Music\\\x95\x5C.mp3\r\n";  // a trail byte that is a backslash
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "in.m3u", bytes);
  TM3uFile file(AnsiPath(dir.File("in.m3u")));
  // An assertion, not an expectation, because Items[0] below would be out of range if nothing was
  // loaded.
  ASSERT_EQ(file.Items.size(), 2u);
  EXPECT_EQ(file.Items[0].Title, "\xD6\xD0\xCE\xC4\xB8\xE8");
  ASSERT_TRUE(file.SaveToFile(AnsiPath(dir.File("out.m3u"))));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "out.m3u"), bytes);
}

// The steps share one object and depend on their order: the first save sets the name, the save
// with an empty path reuses it, and the load with an empty path clears it again.
TEST(M3uFile, FileNameRulesOfLoadAndSave) {
  testsupport::TempDir dir;
  TM3uFile file;
  file.Items.push_back({-1, "", "a.mp3"});
  ASSERT_TRUE(file.SaveToFile(AnsiPath(dir.File("first.m3u"))));
  EXPECT_EQ(file.FileName, AnsiPath(dir.File("first.m3u")));
  file.Items.push_back({-1, "", "b.mp3"});
  ASSERT_TRUE(file.SaveToFile(AnsiPath()));  // keeps the name set before
  EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "first.m3u"), "#EXTM3U\r\na.mp3\r\nb.mp3\r\n");

  EXPECT_TRUE(file.LoadFromFile(AnsiPath()));  // forgets the name, no entries, success
  EXPECT_EQ(file.FileName, AnsiPath());
  EXPECT_TRUE(file.Items.empty());
  // Gives Save an entry it could write, so its success comes from the missing name and not from an
  // empty list.
  file.Items.push_back({-1, "", "c"});
  EXPECT_TRUE(file.Save());  // no name: nothing written, success

  EXPECT_FALSE(file.LoadFromFile(AnsiPath(dir.File("missing.m3u"))));
  // The entry "c" was still in the list before this load, so a failed load also drops the old
  // entries.
  EXPECT_TRUE(file.Items.empty());
  EXPECT_FALSE(file.SaveToFile(AnsiPath(dir.File("no/such/folder.m3u"))));
  TM3uFile missing(AnsiPath(dir.File("missing.m3u")));  // a failed load in the constructor is ignored
  EXPECT_TRUE(missing.Items.empty());
}

// The names in a folder, to show that a save leaves no temporary file.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // directory_iterator gives names in no fixed order, so they are sorted before a test compares
  // them with a list.
  std::sort(names.begin(), names.end());
  return names;
}

// The old content is longer than the new one, so any old bytes left behind the new text would show
// in the comparison.
TEST(M3uFile, SaveReplacesTheFileWholeAndKeepsItsMode) {
  testsupport::TempDir dir;
  const auto path = dir.Path() / "list.m3u";
  testsupport::WriteFileBytes(path, std::string("#EXTM3U\r\nold-a.mp3\r\nold-b.mp3\r\nold-c.mp3\r\n"));
  // With the common umask of 022 a new file gets 0644, so 0640 shows whether the replacement took
  // over the old file's mode.
  std::filesystem::permissions(path, std::filesystem::perms(0640));

  TM3uFile file;
  file.Items.push_back({-1, "", "new.mp3"});
  ASSERT_TRUE(file.SaveToFile(AnsiPath(path.string())));
  EXPECT_EQ(testsupport::ReadFileBytes(path), "#EXTM3U\r\nnew.mp3\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"list.m3u"});
}

// Replacing the path as given would turn the link into a plain file and leave real.m3u with its
// old content; both are checked.
TEST(M3uFile, SaveThroughALinkReplacesTheLinkedFile) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.Path() / "real.m3u", std::string("#EXTM3U\r\n"));
  std::filesystem::create_symlink("real.m3u", dir.Path() / "link.m3u");

  TM3uFile file;
  file.Items.push_back({-1, "", "a.mp3"});
  ASSERT_TRUE(file.SaveToFile(AnsiPath(dir.File("link.m3u"))));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.m3u"));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "real.m3u"), "#EXTM3U\r\na.mp3\r\n");
}

// Covers two failures: a write cut short, and a target that is a folder. In both, what stood at
// the path must remain and no extra name may appear beside it.
TEST(M3uFile, AFailedSaveLeavesTheOldFileAndNoTemporary) {
  testsupport::TempDir dir;
  const auto path = dir.Path() / "list.m3u";
  const std::string old = "#EXTM3U\r\nkeep-me.mp3\r\n";
  testsupport::WriteFileBytes(path, old);

  TM3uFile file;
  // The first lines take 20 bytes each with CR LF, after a header of 9, so a limit of 64 is passed
  // within the third entry.
  for (int i = 0; i < 200; ++i) file.Items.push_back({-1, "", "\\Music\\track-" + std::to_string(i) + ".mp3"});
  {
    // The inner block ends the life of the limit before the checks and the second save, which must
    // fail because of the folder alone.
    testsupport::FileSizeLimit limit(64);  // the write stops half-way
    EXPECT_FALSE(file.SaveToFile(AnsiPath(path.string())));
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"list.m3u"});

  std::filesystem::create_directory(dir.Path() / "folder.m3u");
  EXPECT_FALSE(file.SaveToFile(AnsiPath(dir.File("folder.m3u")))) << "a folder is not replaced";
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder.m3u"));
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"folder.m3u", "list.m3u"}));
}

// Calls the line parsers directly. "#EXTINF,5,t" has a comma where the tag needs its colon, so its
// 5 is not read as a number.
TEST(ExtInf, ParsersLookOnlyAtExtInfLines) {
  EXPECT_EQ(decklist::core::ParseExtInfDuration("#EXTINF:42,t"), 42);
  EXPECT_EQ(decklist::core::ParseExtInfDuration("#EXTINF,5,t"), -1);
  EXPECT_EQ(decklist::core::ParseExtInfDuration("#EXTM3U"), -1);
  EXPECT_EQ(decklist::core::ParseExtInfTitle("#EXTM3U"), "");
  EXPECT_EQ(decklist::core::ParseExtInfTitle("#EXTINF:1,"), "");
}

}  // namespace
