// SPDX-License-Identifier: GPL-3.0-or-later
// Reading desktop playlists from files: each format with the locations
// players write (relative, absolute, URLs, drive letters), what cannot be
// resolved, and the files refused whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/import/DesktopPlaylist.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// Reads whole lists from disk through ReadDesktopPlaylist and checks the name, the entries and the
// unresolved lines that come back. A test puts track files and a list into the fixture's temporary
// folder, reads the list through Read or Refusal, and compares complete vectors, so an extra, lost
// or reordered item fails it. Drive letters live in the DriveTable singleton that tests share: a
// letter has to be mapped before the read and is mapped to an empty path again afterwards. The
// PrintTo overloads sit in the namespace of the types they print, because GoogleTest finds them by
// argument-dependent lookup.
void PrintTo(const PlaylistEntry& entry, std::ostream* os) {
  *os << "{" << entry.path << ", " << entry.title.value_or("<none>") << ", "
      << (entry.duration ? std::to_string(entry.duration->count()) + " ms" : "<none>") << "}";
}

// The reason is an enum without a printer, so it shows as its number. The quotes make an empty
// text visible, as for a track with no location.
void PrintTo(const UnresolvedEntry& entry, std::ostream* os) {
  *os << "{line " << entry.line << ", \"" << entry.text << "\", reason " << static_cast<int>(entry.reason) << "}";
}

}  // namespace decklist::core::desktop

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using decklist::core::desktop::DesktopPlaylist;
using decklist::core::desktop::PlaylistEntry;
using decklist::core::desktop::ReadDesktopPlaylist;
using decklist::core::desktop::ReadError;
using decklist::core::desktop::ReadFailure;
using decklist::core::desktop::UnresolvedEntry;
using decklist::core::desktop::UnresolvedReason;
using testsupport::WriteFileBytes;

// A folder of tracks that the lists name, created empty.
class DesktopPlaylistTest : public ::testing::Test {
 protected:
  // The path is taken from the temporary root, so a track meant to lie beside the lists needs the
  // "lists/" prefix. The full path returned is what a resolved entry is expected to hold.
  fs::path Track(const fs::path& relative) {
    const fs::path path = dir_.Path() / relative;
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, std::string("track"));
    return path;
  }

  // Lists go into the "lists" subfolder: a location such as "a.mp3" then means lists/a.mp3, and
  // one starting with ".." reaches the temporary root.
  fs::path List(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_.Path() / "lists" / name;
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, bytes);
    return path;
  }

  // ADD_FAILURE marks the test failed but does not stop it, and a function returning a value
  // cannot use ASSERT. After a refusal the caller therefore goes on with an empty playlist, and
  // has to check a size before it indexes.
  static DesktopPlaylist Read(const fs::path& list) {
    auto result = ReadDesktopPlaylist(list);
    if (const auto* failure = std::get_if<ReadFailure>(&result)) {
      ADD_FAILURE() << list << " refused: error " << static_cast<int>(failure->error) << " line " << failure->line;
      return {};
    }
    return std::get<DesktopPlaylist>(std::move(result));
  }

  // The counterpart of Read for lists that must not be accepted. When the list is read after all,
  // the test is marked failed and a value-initialised failure comes back.
  static ReadFailure Refusal(const fs::path& list) {
    auto result = ReadDesktopPlaylist(list);
    if (!std::holds_alternative<ReadFailure>(result)) {
      ADD_FAILURE() << list << " was read";
      return {};
    }
    return std::get<ReadFailure>(result);
  }

  // GoogleTest builds a new fixture object for each test, so files made by one test are not seen
  // by another.
  testsupport::TempDir dir_;
};

TEST_F(DesktopPlaylistTest, M3u8ResolvesEveryKindOfLocationAndReportsTheRest) {
  const fs::path relative = Track("lists/rel.mp3");
  const fs::path backslashed = Track("music/sub/back.mp3");
  const fs::path absolute = Track("abs.ogg");
  const fs::path byUrl = Track("music/with space 月.mp3");
  const fs::path onDrive = Track("player/Music/t.wma");
  // Drive paths are resolved during the read, so T: has to be mapped by then. T:\Music\t.wma then
  // leads to player/Music/t.wma.
  platform::DriveTable::Instance().Map('T', dir_.Path() / "player");

  const std::string url = "file://" + (dir_.Path() / "music").string() + "/with%20space%20%E6%9C%88.mp3";
  const fs::path list = List("mix.m3u8",
                             "\xEF\xBB\xBF#EXTM3U\r\n"                // 1
                             "#EXTINF:241,Artist - Title\r\n"         // 2
                             "rel.mp3\r\n"                            // 3
                             "..\\music\\sub\\back.mp3\n"             // 4
                             "\r\n"                                   // 5
                             "#EXTGRP:kept apart from the EXTINF\r\n" // 6
                             "#EXTINF:12.5,\r\n"                      // 7
                             + absolute.string() + "\r\n"             // 8
                             + url + "\r\n"                           // 9
                             "http://radio.example/stream.mp3\r\n"    // 10
                             "gone.mp3\r\n"                           // 11
                             "T:\\Music\\t.wma\r\n"                   // 12
                             "Q:\\Music\\t.wma\r\n"                   // 13
                             "\\Music\\t.wma\r\n"                     // 14
                             "\xD4\xC2.mp3\r\n"                       // 15: GBK in a UTF-8 list
                             "rel.mp3");                              // 16: the same track again
  const DesktopPlaylist read = Read(list);
  // Clears the letter right after the read, so that T: does not stay mapped for tests that run
  // later in the same process.
  platform::DriveTable::Instance().Map('T', {});

  // Nothing in the list names it, so the name is the file name without its extension.
  EXPECT_EQ(read.name, "mix");
  const std::vector<PlaylistEntry> entries = {
      {relative, "Artist - Title", 241s},
      {backslashed, std::nullopt, std::nullopt},
      {absolute, std::nullopt, 12500ms},
      {byUrl, std::nullopt, std::nullopt},
      {onDrive, std::nullopt, std::nullopt},
      {relative, std::nullopt, std::nullopt},
  };
  EXPECT_EQ(read.entries, entries);
  const std::vector<UnresolvedEntry> unresolved = {
      {10, "http://radio.example/stream.mp3", UnresolvedReason::NotLocal},
      {11, "gone.mp3", UnresolvedReason::FileMissing},
      {13, "Q:\\Music\\t.wma", UnresolvedReason::UnknownDrive},
      {14, "\\Music\\t.wma", UnresolvedReason::UnknownDrive},
      {15, "\xEF\xBF\xBD\xEF\xBF\xBD.mp3", UnresolvedReason::InvalidText},
  };
  EXPECT_EQ(read.unresolved, unresolved);
}

TEST_F(DesktopPlaylistTest, M3uIsUtf8WhenValidAndElseTheAnsiCodePage) {
  const fs::path track = Track("lists/月亮.mp3");
  // 月亮 and 歌手 in GBK.
  const DesktopPlaylist ansi = Read(List("ansi.m3u", "#EXTINF:100,\xB8\xE8\xCA\xD6 - \xD4\xC2\xC1\xC1\r\n\xD4\xC2\xC1\xC1.mp3\r\n"));
  // B8 can only continue a UTF-8 sequence, never start one, so the text is not valid UTF-8 and is
  // read as GBK. The same decoding must apply to the path, or the track on disk would not be
  // found.
  EXPECT_EQ(ansi.entries, (std::vector<PlaylistEntry>{{track, "歌手 - 月亮", 100s}}));
  EXPECT_TRUE(ansi.unresolved.empty());

  // The same title and path as valid UTF-8 bytes, under the same extension, must give equal
  // entries.
  const DesktopPlaylist utf8 = Read(List("utf8.m3u", "#EXTINF:100,歌手 - 月亮\n月亮.mp3\n"));
  EXPECT_EQ(utf8.entries, ansi.entries);
  EXPECT_TRUE(utf8.unresolved.empty());
}

// `text` (UTF-8, BMP and beyond) as UTF-16 with its byte-order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
  // The mark is U+FEFF written in the chosen byte order: FF FE for little endian, FE FF for big
  // endian.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  // Works on code units, not characters: a surrogate pair passes through as two units, and a lone
  // surrogate is written unchanged, which the test below needs.
  for (const char16_t unit : text) {
    // For 月, U+6708, low is 08 and high is 67, so the bytes are 08 67 in little endian and 67 08
    // in big endian.
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    // The braces build a string of exactly two bytes. For ASCII the high byte is zero, and that
    // zero has to be kept.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST_F(DesktopPlaylistTest, TextListsInUtf16WithTheirMarkReadAsTheSameText) {
  const fs::path moon = Track("lists/月亮.mp3");
  // U+1F319 lies beyond the BMP, so UTF-16 holds it as the pair D83C DF19, which has to be joined
  // into one character for the file to be found.
  const fs::path beyond = Track("lists/\U0001F319.mp3");
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "little endian" : "big endian");
    const std::u16string m3u = u"#EXTM3U\r\n#EXTINF:100,歌手 - 月亮\r\n月亮.mp3\r\n\U0001F319.mp3\r\n\xD800x.mp3\r\n";
    const DesktopPlaylist read = Read(List("wide.m3u", Utf16(m3u, little)));
    EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{{moon, "歌手 - 月亮", 100s}, {beyond, std::nullopt, std::nullopt}}));
    // ASSERT rather than EXPECT, because the next lines index the first element.
    ASSERT_EQ(read.unresolved.size(), 1u) << "a lone surrogate names no file";
    EXPECT_EQ(read.unresolved[0].line, 5u);
    EXPECT_EQ(read.unresolved[0].reason, UnresolvedReason::InvalidText);

    EXPECT_EQ(Read(List("wide.pls", Utf16(u"[playlist]\nFile1=月亮.mp3\n", little))).entries,
              (std::vector<PlaylistEntry>{{moon, std::nullopt, std::nullopt}}));
    // No extension to go by: the content tells.
    EXPECT_EQ(Read(List("wide", Utf16(u"#EXTM3U\n月亮.mp3", little))).entries.size(), 1u);
  }
}

TEST_F(DesktopPlaylistTest, DriveLessLinesOfAListOnAPlayerAreOnThatPlayer) {
  // The player's own form, in a list lying on a player other than the one connected.
  const fs::path track = Track("other/Music/a.mp3");
  // Written by hand instead of through List, since the list itself has to lie below the folder
  // that is mapped as a drive.
  const fs::path list = dir_.Path() / "other/System/mine.m3u";
  fs::create_directories(list.parent_path());
  WriteFileBytes(list, std::string("#EXTM3U\r\n\\Music\\a.mp3\r\n"));
  // With U: at "other", the list in other/System is on U:, so \Music\a.mp3 starts at that drive's
  // root and leads to other/Music/a.mp3. Without the mapping the line would belong to no drive.
  platform::DriveTable::Instance().Map('U', dir_.Path() / "other");
  const DesktopPlaylist read = Read(list);
  platform::DriveTable::Instance().Map('U', {});
  EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{{track, std::nullopt, std::nullopt}}));
  EXPECT_TRUE(read.unresolved.empty());
}

TEST_F(DesktopPlaylistTest, PlsEntriesComeInTheOrderOfTheirNumbers) {
  const fs::path first = Track("lists/a.mp3");
  const fs::path second = Track("lists/b.mp3");
  const DesktopPlaylist read = Read(List("radio.pls",
                                         "[playlist]\r\n"                    // 1
                                         "NumberOfEntries=3\r\n"             // 2
                                         "File2=b.mp3\r\n"                   // 3
                                         "Title2=Second\r\n"                 // 4
                                         "Length2=-1\r\n"                    // 5
                                         "file1=a.mp3\r\n"                   // 6: keys in any case
                                         "Length1=61\r\n"                    // 7
                                         "Title1=First\r\n"                  // 8
                                         "File10=http://radio.example/s\r\n" // 9
                                         "Title3=no file of its own\r\n"     // 10
                                         "Version=2\r\n"));
  EXPECT_EQ(read.name, "radio");
  // Titles and lengths are joined to files by number, wherever they stand. File1 comes first
  // although File2 is written before it, a length of -1 means no duration, and Title3 without a
  // File3 neither makes an entry nor is reported.
  EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{{first, "First", 61s}, {second, "Second", std::nullopt}}));
  EXPECT_EQ(read.unresolved,
            (std::vector<UnresolvedEntry>{{9, "http://radio.example/s", UnresolvedReason::NotLocal}}));
}

// Every "File" line that does not become an entry is reported, in line order.
TEST_F(DesktopPlaylistTest, PlsFileLinesThatNameNoEntryAreReported) {
  const fs::path kept = Track("lists/a.mp3");
  Track("lists/b.mp3");
  const DesktopPlaylist read = Read(List("odd.pls",
                                         "[playlist]\n"                              // 1
                                         "File-1=a.mp3\n"                            // 2
                                         "File99999999999999999999=a.mp3\n"          // 3
                                         "File1=b.mp3\n"                             // 4: taken again below
                                         "FileX = a.mp3\n"                           // 5
                                         "File2=\n"                                  // 6
                                         "Title-1=a title numbers no file\n"         // 7
                                         "File1=a.mp3\n"));                          // 8
  EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{{kept, std::nullopt, std::nullopt}}));
  const std::vector<UnresolvedEntry> unresolved = {
      {2, "File-1=a.mp3", UnresolvedReason::MalformedKey},
      {3, "File99999999999999999999=a.mp3", UnresolvedReason::NumberTooLarge},
      {4, "File1=b.mp3", UnresolvedReason::RepeatedNumber},
      {5, "FileX = a.mp3", UnresolvedReason::MalformedKey},
      {6, "File2=", UnresolvedReason::NoLocation},
  };
  EXPECT_EQ(read.unresolved, unresolved);
}

// A link that leads back to itself is neither missing nor behind a folder
// that cannot be searched.
TEST_F(DesktopPlaylistTest, ASelfLoopingLinkIsReportedAsSuch) {
  fs::create_directories(dir_.Path() / "lists");
  // The link's target is relative to the folder the link is in, so "loop.mp3" points at itself and
  // following it never ends. List would create the folder only later, hence the step before.
  fs::create_symlink("loop.mp3", dir_.Path() / "lists" / "loop.mp3");
  EXPECT_EQ(Read(List("loop.m3u8", "loop.mp3\n")).unresolved,
            (std::vector<UnresolvedEntry>{{1, "loop.mp3", UnresolvedReason::LinkLoop}}));
}

TEST_F(DesktopPlaylistTest, XspfNamesTheListAndResolvesUris) {
  const fs::path spaced = Track("lists/a b.mp3");
  const fs::path absolute = Track("elsewhere/c.ogg");
  const DesktopPlaylist read = Read(List(
      "evening.xspf",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"                                            // 1
      "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"                              // 2
      "  <title>Evening &amp; night</title>\n"                                                  // 3
      "  <trackList>\n"                                                                         // 4
      "    <track><location>a%20b.mp3</location><title>AB</title><duration>61500</duration>\n"  // 5
      "      <extension application=\"x\"><location>ignored.mp3</location></extension></track>\n"
      "    <track><location>file://" + absolute.string() + "</location></track>\n"              // 7
      "    <track><location>http://example.com/x.mp3</location></track>\n"                      // 8
      "    <track><title>identifier only</title><identifier>urn:x</identifier></track>\n"       // 9
      "    <track><location>sub/../a%20b.mp3</location><duration>soon</duration></track>\n"     // 10
      "    <track><location>missing.mp3</location></track>\n"                                   // 11
      "  </trackList>\n"
      "</playlist>\n"));
  EXPECT_EQ(read.name, "Evening & night");
  // XSPF durations are in milliseconds, so 61500 is 61.5 s, unlike the seconds of #EXTINF. "soon"
  // is no number and leaves the duration out without costing the entry. No folder "sub" exists:
  // "sub/.." is folded in the text before the file is looked up.
  EXPECT_EQ(read.entries, (std::vector<PlaylistEntry>{
                              {spaced, "AB", 61500ms}, {absolute, std::nullopt, std::nullopt}, {spaced, std::nullopt, std::nullopt}}));
  // A track with only an identifier has no location to quote, so its text is empty and the line
  // number alone tells where it is.
  EXPECT_EQ(read.unresolved, (std::vector<UnresolvedEntry>{
                                 {8, "http://example.com/x.mp3", UnresolvedReason::NotLocal},
                                 {9, "", UnresolvedReason::NoLocation},
                                 {11, "missing.mp3", UnresolvedReason::FileMissing},
                             }));
}

TEST_F(DesktopPlaylistTest, ContentDecidesOverAMisleadingExtension) {
  const fs::path track = Track("lists/a.mp3");
  const std::vector<PlaylistEntry> one = {{track, std::nullopt, std::nullopt}};
  EXPECT_EQ(Read(List("really-pls.m3u", "[playlist]\nFile1=a.mp3\n")).entries, one);
  EXPECT_EQ(Read(List("really-xspf.m3u", "<?xml version=\"1.0\"?><playlist><trackList><track>"
                                         "<location>a.mp3</location></track></trackList></playlist>")).entries, one);
  EXPECT_EQ(Read(List("no-extension", "#EXTM3U\na.mp3\n")).entries, one);
}

TEST_F(DesktopPlaylistTest, TheListsOwnNameWinsOverTheFileName) {
  Track("lists/a.mp3");
  EXPECT_EQ(Read(List("backup.m3u8", "#EXTM3U\n#PLAYLIST:Road trip\na.mp3\n")).name, "Road trip");
  // A title of nothing but white space counts as none, and the file name without its extension is
  // used. An empty trackList is still a valid list.
  EXPECT_EQ(Read(List("plain.xspf", "<playlist><title> </title><trackList/></playlist>")).name, "plain");
}

TEST_F(DesktopPlaylistTest, ReadsUpToItsBoundsAndRefusesPastThem) {
  using decklist::core::desktop::kMaxLineBytes;
  using decklist::core::desktop::kMaxPlaylistBytes;
  // A comment line of `length` bytes and its line break.
  const auto comment = [](std::size_t length) {
    // The length has to be at least 1, as front() on an empty string is undefined.
    std::string line(length, 'x');
    line.front() = '#';
    return line + '\n';
  };
  const std::string longestLine = comment(kMaxLineBytes);
  // The bound leaves out the line break, so a line of exactly kMaxLineBytes passes. No a.mp3 was
  // created here, so the one unresolved entry proves that reading went on past the long line.
  EXPECT_EQ(Read(List("long-line.m3u", longestLine + "a.mp3\n")).unresolved.size(), 1u);
  const ReadFailure longLine = Refusal(List("too-long-line.m3u", "#EXTM3U\n#x" + longestLine));
  EXPECT_EQ(longLine.error, ReadError::LineTooLong);
  EXPECT_EQ(longLine.line, 2u);
  const ReadFailure longXspfText =
      Refusal(List("long.xspf", "<playlist><title>" + std::string(kMaxLineBytes + 1, 'x') + "</title></playlist>"));
  EXPECT_EQ(longXspfText.error, ReadError::LineTooLong);

  // Full-length comment lines up to exactly the size bound, then one byte more.
  std::string largest = "a.mp3\n";
  while (largest.size() + longestLine.size() <= kMaxPlaylistBytes) largest += longestLine;
  // Fills up to the bound: size + (kMaxPlaylistBytes - size - 1) + 1 for the line break is
  // kMaxPlaylistBytes. The loop stopped because no full line fitted, so this one is shorter than
  // kMaxLineBytes.
  largest += comment(kMaxPlaylistBytes - largest.size() - 1);
  ASSERT_EQ(largest.size(), kMaxPlaylistBytes);
  EXPECT_EQ(Read(List("largest.m3u", largest)).unresolved.size(), 1u);
  // The extra byte is an empty line, which breaks no line bound, so only the total size can cause
  // the refusal.
  EXPECT_EQ(Refusal(List("too-large.m3u", largest + "\n")).error, ReadError::TooLarge);
}

TEST_F(DesktopPlaylistTest, RefusesWhatIsNoPlaylistFile) {
  const fs::path fifo = dir_.Path() / "fifo.m3u";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A folder with a list's extension shows that the kind of file is checked and not just its name.
  fs::create_directories(dir_.Path() / "folder.m3u");
  struct Case {
    fs::path file;
    ReadError error;
  };
  // notes.txt has neither a telling extension nor telling content. In the malformed ones the
  // extension settles the format but the content fails it: no [playlist] section, elements left
  // open, a second root element, and a root that is not a playlist.
  const std::vector<Case> cases = {
      {dir_.Path() / "absent.m3u", ReadError::Unreadable},
      {fifo, ReadError::NotAFile},  // refused without waiting for a writer
      {dir_.Path() / "folder.m3u", ReadError::NotAFile},
      {List("notes.txt", "a.mp3\n"), ReadError::UnknownFormat},
      {List("empty.pls", "File1=a.mp3\n"), ReadError::Malformed},
      {List("cut.xspf", "<playlist><trackList><track><location>a.mp3</location>"), ReadError::Malformed},
      {List("trailing.xspf", "<playlist/><playlist/>"), ReadError::Malformed},
      {List("other.xspf", "<rss><channel/></rss>"), ReadError::Malformed},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.file).error, c.error) << c.file;
  // Beside the general error, the failure keeps the errno value of the failed call.
  EXPECT_EQ(Refusal(dir_.Path() / "absent.m3u").systemError, ENOENT);
}

}  // namespace
