// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces under the playlist reader, on bytes: the #EXTINF line, line
// ends, UTF-8 validation, entry bounds, and where a location leads.
#include <gtest/gtest.h>

#include "testsupport/TempDir.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/import/EntryLocation.h"
#include "core/import/M3uReader.h"
#include "core/import/PlsReader.h"
#include "core/import/TextEncoding.h"
#include "core/import/XspfReader.h"
#include "platform/DriveTable.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using decklist::core::desktop::Location;
using decklist::core::desktop::ParsedPlaylist;
using decklist::core::desktop::ParseResult;
using decklist::core::desktop::ReadError;
using decklist::core::desktop::ReadFailure;
using decklist::core::desktop::TextEncoding;
using decklist::core::desktop::UnresolvedReason;

// Feeds strings in memory to the M3U, PLS and XSPF parsers, the UTF-8 check and the two location
// functions, without reading a list from disk. Parsed unwraps a parser's result; on a refusal it
// marks the test failed and returns an empty list, so callers assert the number of entries before
// indexing. The location tests share a fixture that keeps drive T: mapped to a temporary folder
// while a test runs, and compare results as text through Describe, so that a path and a reason can
// be checked alike.
ParsedPlaylist Parsed(ParseResult result) {
  if (const auto* failure = std::get_if<ReadFailure>(&result)) {
    ADD_FAILURE() << "refused: error " << static_cast<int>(failure->error) << " line " << failure->line;
    return {};
  }
  return std::get<ParsedPlaylist>(std::move(result));
}

TEST(M3uReader, TakesTitleAndDurationFromTheExtInfBeforeAPath) {
  struct Case {
    const char* line;
    std::optional<std::string> title;
    std::optional<std::chrono::milliseconds> duration;
  };
  // Only the first comma separates, so later ones stay in the title. Attributes between the number
  // and the comma are skipped. A length that is negative, not a number or too large drops the
  // duration but keeps the title, and a blank title counts as none. #EXTINFO is a different tag,
  // since the colon has to follow #EXTINF directly.
  const std::vector<Case> cases = {
      {"#EXTINF:241,Artist - Title", "Artist - Title", 241s},
      {"#EXTINF:5,a, b, c", "a, b, c", 5s},
      {"#extinf:7,lower-case tag", "lower-case tag", 7s},
      {"#EXTINF:3.25,fraction", "fraction", 3250ms},
      {"#EXTINF:-1,unknown length", "unknown length", std::nullopt},
      {"#EXTINF:180 tvg-id=\"x\" group-title=\"y\",with attributes", "with attributes", 180s},
      {"#EXTINF:abc,not a number", "not a number", std::nullopt},
      {"#EXTINF:99999999999999999999,overflow", "overflow", std::nullopt},
      {"#EXTINF:60", std::nullopt, 60s},
      {"#EXTINF:60,   ", std::nullopt, 60s},
      {"#EXTINFO:60,not the tag", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The path after the tag must become an entry whatever the tag holds: a bad #EXTINF never
    // costs the track.
    const ParsedPlaylist list = Parsed(decklist::core::desktop::ParseM3u(std::string(c.line) + "\na.mp3\n", TextEncoding::Utf8));
    ASSERT_EQ(list.entries.size(), 1u) << c.line;
    EXPECT_EQ(list.entries[0].title, c.title) << c.line;
    EXPECT_EQ(list.entries[0].duration, c.duration) << c.line;
  }
}

TEST(M3uReader, AnExtInfBelongsToTheNextPathOnly) {
  const ParsedPlaylist list = Parsed(decklist::core::desktop::ParseM3u(
      "#EXTINF:1,one\r#EXTINF:2,two\r  a.mp3  \rb.mp3\r#EXTINF:3,dangling\r", TextEncoding::Utf8));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].location, "a.mp3");
  EXPECT_EQ(list.entries[0].line, 3u);
  EXPECT_EQ(list.entries[0].title, "two");
  EXPECT_EQ(list.entries[1].location, "b.mp3");
  EXPECT_EQ(list.entries[1].line, 4u);
  EXPECT_FALSE(list.entries[1].title);
}

TEST(M3uReader, RefusesMoreEntriesThanAListHolds) {
  using decklist::core::desktop::kMaxPlaylistEntries;
  std::string lines;
  for (std::size_t i = 0; i < kMaxPlaylistEntries; ++i) lines += "a\n";
  // Exactly the limit is still accepted; the bound is inclusive.
  EXPECT_EQ(Parsed(decklist::core::desktop::ParseM3u(lines, std::nullopt)).entries.size(), kMaxPlaylistEntries);
  const auto past = decklist::core::desktop::ParseM3u(lines + "a\n", std::nullopt);
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(past));
  EXPECT_EQ(std::get<ReadFailure>(past).error, ReadError::TooManyEntries);
  // Each line holds one entry, so the first one too many is on line kMaxPlaylistEntries + 1.
  EXPECT_EQ(std::get<ReadFailure>(past).line, kMaxPlaylistEntries + 1);

  std::string titles = "[playlist]\n";
  // Counts from 0 through the limit, which gives one number too many. There is no File line at
  // all, so titles alone must count towards the bound.
  for (std::size_t i = 0; i <= kMaxPlaylistEntries; ++i) titles += "Title" + std::to_string(i) + "=t\n";
  const auto pls = decklist::core::desktop::ParsePls(titles);
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(pls));
  EXPECT_EQ(std::get<ReadFailure>(pls).error, ReadError::TooManyEntries);
}

TEST(TextEncoding, ValidatesUtf8ByteByByte) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  // F4 8F BF BF is U+10FFFF, the last code point, and F4 90 80 80 would be U+110000. C0 AF and E0
  // 80 AF both spell "/" (2F) in more bytes than it needs, which UTF-8 forbids. ED A0 80 would be
  // the surrogate U+D800, and E6 9C lacks its third byte. In the GBK bytes D4 needs a continuation
  // byte between 80 and BF, which C2 is not.
  const std::vector<Case> cases = {
      {"ASCII", "a.mp3", true},
      {"two, three and four bytes", "\xC3\xA9\xE6\x9C\x88\xF0\x9F\x8E\xB5", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"past the highest", "\xF4\x90\x80\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"cut short", "\xE6\x9C", false},
      {"lone continuation", "\x80", false},
      {"GBK", "\xD4\xC2\xC1\xC1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(decklist::core::desktop::IsValidUtf8(c.bytes), c.valid) << c.name;
}

TEST(PlsReader, ReadsOnlyThePlaylistSection) {
  // Section names match in any case, File01 is number 1, and spaces around the key and the value
  // are dropped. The File1 of [other] is not taken as a repeat of File01.
  const ParsedPlaylist list = Parsed(decklist::core::desktop::ParsePls(
      "; comment\n[other]\nFile1=elsewhere.mp3\n[Playlist]\nFile01=a.mp3\nFileX=b.mp3\nFile2 = c.mp3 \n"));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].location, "a.mp3");
  EXPECT_EQ(list.entries[1].location, "c.mp3");
  // The other section's lines are no entries; the playlist's FileX is one that numbers nothing.
  ASSERT_EQ(list.refused.size(), 1u);
  EXPECT_EQ(list.refused[0].line, 6u);
  EXPECT_EQ(list.refused[0].reason, decklist::core::desktop::UnresolvedReason::MalformedKey);
}

TEST(XspfReader, ReadsTheFirstLocationOfATrackWithoutTheNamespace) {
  const ParsedPlaylist list = Parsed(decklist::core::desktop::ParseXspf(
      "<playlist><trackList><track><location>  a.mp3 </location><location>b.mp3</location>"
      "<duration>250</duration></track></trackList></playlist>"));
  // Two locations in one track are alternatives, not two entries: the first is taken and b.mp3 is
  // neither added nor used.
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].location, "a.mp3");
  EXPECT_EQ(list.entries[0].duration, 250ms);
}

TEST(XspfReader, ReadsWhatEveryXmlWriterPutsAndRefusesAnEntityDeclaration) {
  // The elements carry a prefix bound to the namespace, so they have to match by local name. In
  // the CDATA section "&" stands for itself, and the comment splits the title into two pieces of
  // text that must be joined to "T1".
  const std::string body =
      "<x:playlist xmlns:x=\"http://xspf.org/ns/0/\"><x:trackList><x:track>"
      "<x:location><![CDATA[a&b.mp3]]></x:location><x:title>T<!-- c -->1</x:title></x:track>"
      "</x:trackList></x:playlist>";
  std::u16string wide;
  // Widening char by char works only because the document is pure ASCII, where a byte equals its
  // UTF-16 code unit.
  for (const char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body) wide += static_cast<char16_t>(c);
  // FF FE is the little-endian mark, so the loop below writes the low byte of each unit first.
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit : wide) utf16 += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  // 月 in GBK, declared.
  const std::string gbk = "<?xml version=\"1.0\" encoding=\"gb2312\"?><playlist><trackList><track><location>"
                          "a&amp;b.mp3</location><title>T\xD4\xC2</title></track></trackList></playlist>";
  const ParsedPlaylist ansi = Parsed(decklist::core::desktop::ParseXspf(gbk));
  ASSERT_EQ(ansi.entries.size(), 1u);
  // D4 C2 is 月 only under the declared encoding; the title comes out as UTF-8.
  EXPECT_EQ(ansi.entries[0].title, "T月");
  for (const std::string& document : {body, utf16}) {
    const ParsedPlaylist list = Parsed(decklist::core::desktop::ParseXspf(document));
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].location, "a&b.mp3");
    EXPECT_EQ(list.entries[0].title, "T1");
  }
  // Entities that refer to others multiply: &b; stands for six times &a;, sixty letters from a
  // short declaration. Such a document is refused as malformed although its XML is well formed.
  const ParseResult expanding = decklist::core::desktop::ParseXspf(
      "<!DOCTYPE playlist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
      "<playlist><title>&b;</title></playlist>");
  ASSERT_TRUE(std::holds_alternative<ReadFailure>(expanding));
  EXPECT_EQ(std::get<ReadFailure>(expanding).error, ReadError::Malformed);
}

TEST(XspfReader, ATrackWithTwoHundredThousandAttributesIsReadLikeAnyOther) {
  // Attributes play no part in a list; how long they take is measured by bench_xspf.
  std::string xspf = "<playlist><trackList><track";
  // The names run from a0 to a199999 and are all different, because XML does not allow an
  // attribute twice in one tag.
  for (int n = 0; n < 200'000; ++n) xspf += " a" + std::to_string(n) + "=\"x\"";
  xspf += "><location>a.mp3</location></track><track><location>b.mp3</location></track></trackList></playlist>";
  const ParsedPlaylist list = Parsed(decklist::core::desktop::ParseXspf(xspf));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].location, "a.mp3");
  EXPECT_EQ(list.entries[1].location, "b.mp3");
}

// Where a location leads, against the list folder /lists and drive T: at a
// player folder (a drive counts only while its folder is there).
class EntryLocationTest : public ::testing::Test {
 protected:
  // The table is shared by the whole process, so the letter is set for each test and cleared in
  // TearDown, which runs before player_ is destroyed.
  void SetUp() override { platform::DriveTable::Instance().Map('T', player_.Path()); }
  void TearDown() override { platform::DriveTable::Instance().Map('T', {}); }
  // Only builds the path and creates nothing.
  fs::path OnPlayer(const char* below) const { return player_.Path() / below; }

  testsupport::TempDir player_;
};

// Location is a variant, so a case can give either a path or an UnresolvedReason as its expected
// value.
struct LocationCase {
  const char* text;
  Location expected;
};

// Tells the two alternatives apart in the text itself, so a path never equals a reason and a
// failed check prints something readable.
std::string Describe(const Location& location) {
  if (const auto* path = std::get_if<fs::path>(&location)) return path->string();
  return "unresolved, reason " + std::to_string(static_cast<int>(std::get<UnresolvedReason>(location)));
}

using Locator = Location (*)(std::string_view, const decklist::core::desktop::ListPlace&);

// The cases for a list in /lists, which is on no drive.
void ExpectLocations(Locator locate, const std::vector<LocationCase>& cases) {
  for (const LocationCase& c : cases) EXPECT_EQ(Describe(locate(c.text, {"/lists", {}})), Describe(c.expected)) << c.text;
}

TEST_F(EntryLocationTest, PathsAndUrlsOfM3uAndPls) {
  // None of the tracks exist: locating works on the text, and whether a file is there is not
  // asked. Backslashes separate folders in relative and drive paths, but are ordinary characters
  // in a path starting with "/". Percent escapes are decoded only in file URLs. An empty host and
  // "localhost" mean this machine, any other host is not local, and a drive letter may follow the
  // third slash.
  ExpectLocations(decklist::core::desktop::LocatePathOrUrl, {
      {"a.mp3", fs::path("/lists/a.mp3")},
      {"sub\\..\\b.mp3", fs::path("/lists/b.mp3")},
      {"a%20b.mp3", fs::path("/lists/a%20b.mp3")},  // a path, not a URI
      {"/music/a\\b.mp3", fs::path("/music/a\\b.mp3")},  // an absolute path keeps its bytes
      {"T:\\Music\\a.mp3", OnPlayer("Music/a.mp3")},
      {"t:/Music/a.mp3", OnPlayer("Music/a.mp3")},
      {"T:\\..\\..\\Music\\a.mp3", OnPlayer("Music/a.mp3")},  // no way above a drive's root
      {"Q:\\Music\\a.mp3", UnresolvedReason::UnknownDrive},
      {"\\Music\\a.mp3", UnresolvedReason::UnknownDrive},
      {"file:///music/a%20b%E6%9C%88.mp3", fs::path("/music/a b月.mp3")},
      {"FILE://localhost/music/a.mp3", fs::path("/music/a.mp3")},
      {"file:///T:/Music/a.mp3", OnPlayer("Music/a.mp3")},
      {"file://server/share/a.mp3", UnresolvedReason::NotLocal},
      {"https://example.com/a.mp3", UnresolvedReason::NotLocal},
      {"rtsp+tcp://example.com/a", UnresolvedReason::NotLocal},
      {"file:///music/a.mp3%00.flac", UnresolvedReason::InvalidText},  // no cutting the path at the NUL
      {"file:///music/a%0Ab.mp3", UnresolvedReason::InvalidText},
  });
}

TEST_F(EntryLocationTest, UrisOfXspf) {
  // Unlike in M3U and PLS, a relative location is a URI here, so a%20b.mp3 becomes "a b.mp3". The
  // check for control characters has to follow the decoding, as %00 and %7F are harmless text
  // before it.
  ExpectLocations(decklist::core::desktop::LocateUri, {
      {"a%20b.mp3", fs::path("/lists/a b.mp3")},
      {"../music/%E6%9C%88.mp3", fs::path("/music/月.mp3")},
      {"/music/a.mp3", fs::path("/music/a.mp3")},
      {"file:///music/a.mp3", fs::path("/music/a.mp3")},
      {"T:\\Music\\a.mp3", OnPlayer("Music/a.mp3")},
      {"http://example.com/a.mp3", UnresolvedReason::NotLocal},
      {"file://server/a.mp3", UnresolvedReason::NotLocal},
      {"file:///music/a.mp3%00.flac", UnresolvedReason::InvalidText},
      {"a.mp3%00.flac", UnresolvedReason::InvalidText},
      {"a%7F.mp3", UnresolvedReason::InvalidText},
  });
}

TEST_F(EntryLocationTest, DriveLessPathsStartAtTheRootOfTheDriveTheListIsOn) {
  using decklist::core::desktop::PlaceOfListFolder;
  // The folder System does not exist yet at this point, so the drive has to be found from the path
  // alone.
  const auto place = PlaceOfListFolder(OnPlayer("System"));
  ASSERT_EQ(place.drive, player_.Path().lexically_normal());
  for (const Locator locate : {Locator{decklist::core::desktop::LocatePathOrUrl}, Locator{decklist::core::desktop::LocateUri}}) {
    // The leading backslash means the root of the drive, not the list's folder: the result is
    // Music/a.mp3 under the player, not under System. A ".." at that root stays there.
    EXPECT_EQ(Describe(locate("\\Music\\a.mp3", place)), OnPlayer("Music/a.mp3").string());
    EXPECT_EQ(Describe(locate("\\..\\Music\\a.mp3", place)), OnPlayer("Music/a.mp3").string());
    EXPECT_EQ(Describe(locate("\\Music\\a.mp3", PlaceOfListFolder("/lists"))),
              Describe(UnresolvedReason::UnknownDrive));
  }
  // A folder reached through a link to the player is on it too.
  fs::create_directory(OnPlayer("System"));
  const testsupport::TempDir elsewhere;
  // The link lies in a second temporary folder, so its own path has nothing in common with the
  // player's. Only following it shows that the list is on T:.
  fs::create_directory_symlink(OnPlayer("System"), elsewhere.Path() / "lists");
  EXPECT_EQ(PlaceOfListFolder(elsewhere.Path() / "lists").drive, player_.Path().lexically_normal());
}

}  // namespace
