// SPDX-License-Identifier: GPL-3.0-or-later
// The local lyrics server's store: which files a search finds, which names
// it serves, and a reply that the program's own reader reads back.
#include <gtest/gtest.h>

#include "LyricsLibrary.h"
#include "core/lyrics/SearchReply.h"
#include "platform/AnsiText.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace lyricsserver {
namespace {

// Runs the lyrics store against real files in a temporary folder filled afresh for each test. The
// tests search that folder, read from it by name and pass the reply document to the program's own
// reader. Gbk converts the UTF-8 literals of this source to the encoding that searches take and
// hits carry.
constexpr auto& Gbk = platform::Utf8ToAnsiLossy;

class LibraryTest : public ::testing::Test {
 protected:
  LibraryTest() : library(QString::fromStdString(dir.Path().string())) {
    testsupport::WriteFileBytes(dir.Path() / "小月 - 晚风.lrc", Gbk("[ti:晚风]\r\n[al:河边 & 房子]\r\n"));
    testsupport::WriteFileBytes(dir.Path() / "Moon - Night Wind.lrc", "[00:01.00]la\r\n");
    testsupport::WriteFileBytes(dir.Path() / "Night Wind.lrc", "x");
    testsupport::WriteFileBytes(dir.Path() / "Night Wind.txt", "not lyrics");
  }
  // Must stay declared before `library`, whose initialiser uses its path.
  testsupport::TempDir dir;
  LyricsLibrary library;
};

TEST_F(LibraryTest, FindsByTitleAndArtist) {
  const auto byTitle = library.Find("", "night WIND");
  // "Moon - Night Wind.lrc" sorts before "Night Wind.lrc"; the .txt file of the same stem is not
  // listed.
  ASSERT_EQ(byTitle.size(), 2u);
  EXPECT_EQ(byTitle[0].artist, "Moon");
  EXPECT_EQ(byTitle[0].title, "Night Wind");
  EXPECT_EQ(byTitle[1].artist, "");
  EXPECT_EQ(library.Find("moon", "Night Wind").size(), 1u);
  EXPECT_TRUE(library.Find("Moon", "").empty());

  const auto gbk = library.Find(Gbk("小月"), Gbk("晚风"));
  ASSERT_EQ(gbk.size(), 1u);
  EXPECT_EQ(gbk[0].album, Gbk("河边 & 房子"));
}

TEST_F(LibraryTest, ServesOnlyLyricsFilesOfTheFolder) {
  EXPECT_EQ(library.Read(QStringLiteral("Night Wind.lrc")), QByteArray("x"));
  // The file really exists, so the refusal below comes from the name check and not from a failed
  // open.
  testsupport::WriteFileBytes(dir.Path().parent_path() / "outside.lrc", "secret");
  EXPECT_FALSE(library.Read(QStringLiteral("../outside.lrc")));
  EXPECT_FALSE(library.Read(QStringLiteral("Night Wind.txt")));
  EXPECT_FALSE(library.Read(QStringLiteral("missing.lrc")));
  // It lies outside `dir`, whose removal would leave it behind.
  std::filesystem::remove(dir.Path().parent_path() / "outside.lrc");
}

TEST_F(LibraryTest, ReplyReadsBackWithLinksAndEscapedText) {
  decklist::core::LyricHits hits;
  ASSERT_EQ(decklist::core::ReadSearchReply(SearchReplyDocument(library.Find("", Gbk("晚风")), "http://h:1/lrc/"), hits),
            decklist::core::SearchReplyVerdict::Read);
  ASSERT_EQ(hits.size(), 1u);
  // The "&" comes back only if the reply escapes it and the reader undoes that.
  EXPECT_EQ(hits[0].Album, Gbk("河边 & 房子"));
  // Each Chinese character becomes three UTF-8 bytes and the space "%20", while "-" and "." stay
  // as they are.
  EXPECT_EQ(hits[0].Link, "http://h:1/lrc/%E5%B0%8F%E6%9C%88%20-%20%E6%99%9A%E9%A3%8E.lrc");
  EXPECT_EQ(decklist::core::ReadSearchReply(SearchReplyDocument({}, "http://h:1/lrc/"), hits),
            decklist::core::SearchReplyVerdict::NotFound);
}

}  // namespace
}  // namespace lyricsserver
