// SPDX-License-Identifier: GPL-3.0-or-later
// The sort orders: Chinese by pinyin, mixed and numbered texts, albums by
// track number, numbers as numbers, stability in both directions.
#include <gtest/gtest.h>

#include "core/edits/RowOrder.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Checks the permutations SortedOrder returns, and the lookups that turn names, columns and track
// texts into keys and numbers. Titles are written in UTF-8 and turned into GBK by Titled, the form
// in which the rows carry them. TitlesIn reads the rows through a permutation, so that a title
// case can state the expected titles instead of indices.
TrackRow Titled(const std::string& utf8Title) {
  TrackRow row;
  row.title = Gbk(utf8Title);
  return row;
}

// Place i of the result is the title of rows[order[i]], still in GBK, so expected titles need the
// same conversion before they are compared.
std::vector<std::string> TitlesIn(const std::vector<TrackRow>& rows, const std::vector<int>& order) {
  std::vector<std::string> titles;
  for (int i : order) titles.push_back(rows[static_cast<size_t>(i)].title);
  return titles;
}


struct TitleCase {
  const char* what;
  std::vector<const char*> given;
  std::vector<const char*> sorted;
};

TEST(RowOrder, TitlesSortAsTheChineseCollationOrdersThem) {
  const std::vector<TitleCase> cases = {
      // Code points would give 中 (4E2D) < 波 (6CE2) < 阿 (963F): pinyin is a, b, z.
      {"Chinese by pinyin", {"中国", "波浪", "阿里"}, {"阿里", "波浪", "中国"}},
      {"pinyin across syllables", {"月亮代表我的心", "北京", "上海", "爱"}, {"爱", "北京", "上海", "月亮代表我的心"}},
      {"Han before Latin, case ignored", {"beta", "中", "Alpha"}, {"中", "Alpha", "beta"}},
      {"digits as numbers", {"Track 10", "Track 9", "Track 1"}, {"Track 1", "Track 9", "Track 10"}},
      {"empty first", {"b", "", "a"}, {"", "a", "b"}},
  };
  for (const TitleCase& c : cases) {
    std::vector<TrackRow> rows;
    for (const char* title : c.given) rows.push_back(Titled(title));
    std::vector<std::string> expected;
    for (const char* title : c.sorted) expected.push_back(Gbk(title));
    EXPECT_EQ(TitlesIn(rows, SortedOrder(rows, SortKey::kTitle, false)), expected) << c.what;
    // A plain reversal is right only because no two titles of a case compare equal; equal rows
    // would keep their order in a descending sort.
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(TitlesIn(rows, SortedOrder(rows, SortKey::kTitle, true)), expected) << c.what << ", descending";
  }
}

TEST(RowOrder, EqualRowsKeepTheirOrderInBothDirections) {
  std::vector<TrackRow> rows;
  for (int number : {1, 2, 3, 4}) {
    // Rows 0 and 2 get 同 (tong), rows 1 and 3 get 阿 (a). Ascending puts 1, 3 first and descending
    // 0, 2, yet within each pair the lower index leads both times.
    TrackRow row = Titled(number % 2 ? "同" : "阿");
    row.number = number;
    rows.push_back(row);
  }
  EXPECT_EQ(SortedOrder(rows, SortKey::kTitle, false), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(SortedOrder(rows, SortKey::kTitle, true), (std::vector<int>{0, 2, 1, 3}));
}

TEST(RowOrder, AlbumsSortByTrackNumberWithinAnAlbum) {
  const auto row = [](const char* album, const char* track) {
    TrackRow r;
    r.album = Gbk(album);
    r.track = std::string(track);
    return r;
  };
  const std::vector<TrackRow> rows = {row("B", "2"), row("A", "10/12"), row("B", "1"), row("A", "9"), row("A", "")};
  // Album A comes first with its track numbers none, 9 and 10, which are rows 4, 3 and 1; B
  // follows with 1 and 2, rows 2 and 0. As text "10/12" would come before "9".
  EXPECT_EQ(SortedOrder(rows, SortKey::kAlbum, false), (std::vector<int>{4, 3, 1, 2, 0}));
  // By track alone the albums mix: none, 1, 2, 9, 10.
  EXPECT_EQ(SortedOrder(rows, SortKey::kTrack, false), (std::vector<int>{4, 2, 0, 3, 1}));
}

TEST(RowOrder, NumbersSortAsNumbersAndAnUnknownOneFirst) {
  std::vector<TrackRow> rows(4);
  rows[0].durationMs = 100000;
  rows[1].durationMs = 9000;
  rows[3].durationMs = 20000;
  rows[0].bitRateKbps = 64;
  rows[1].bitRateKbps = 320;
  rows[2].bitRateKbps = 128;
  // Row 2 has no duration and leads; 9000, 20000 and 100000 follow by value.
  EXPECT_EQ(SortedOrder(rows, SortKey::kDuration, false), (std::vector<int>{2, 1, 3, 0}));
  // Descending turns the missing value round as well, so row 3, without a bit rate, comes last.
  EXPECT_EQ(SortedOrder(rows, SortKey::kBitRate, true), (std::vector<int>{1, 2, 0, 3}));
}

TEST(RowOrder, NamesAndColumnsGiveTheirKeys) {
  EXPECT_EQ(SortKeyNamed("artist"), SortKey::kArtist);
  EXPECT_EQ(SortKeyNamed("Artist"), std::nullopt);
  EXPECT_EQ(SortKeyOfColumn(kColAlbum), SortKey::kAlbum);
  EXPECT_EQ(SortKeyOfColumn(kColPath), SortKey::kFile);
  // The count of columns is one past the last column, so it has no key.
  EXPECT_EQ(SortKeyOfColumn(kTrackColumnCount), std::nullopt);
  EXPECT_EQ(LeadingNumber("07/12"), 7);
  EXPECT_EQ(LeadingNumber("A1"), std::nullopt);
  // Eleven digits are read only as far as the ninth.
  EXPECT_EQ(LeadingNumber("99999999999"), 999999999) << "bounded, no overflow";
}

}  // namespace
}  // namespace decklist::core
