// SPDX-License-Identifier: GPL-3.0-or-later
// The filter of a track list: the four texts, case ignored, pinyin initials
// for Chinese, and rows whose texts change.
#include <gtest/gtest.h>

#include "core/edits/PinyinInitials.h"
#include "core/edits/TrackFilterModel.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

TEST(PinyinInitials, GiveTheFirstLetterOfEachCharactersPinyin) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"月亮代表我的心", "yldbwdx"},
      {"爱", "a"},  // a tone mark on the first letter
      {"Love 你, 2000!", "loven2000"},
      {"鄧麗君", "dlj"},  // traditional characters
      {"", ""},
  };
  for (const auto& [text, initials] : cases)
    EXPECT_EQ(PinyinInitials(QString::fromUtf8(text)), QString::fromUtf8(initials)) << text;
}

class TrackFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto row = [](const char* title, const char* artist, const char* album, const char* path) {
      TrackRow r;
      r.title = Gbk(title);
      r.artist = Gbk(artist);
      r.album = Gbk(album);
      r.path = AnsiPath(Gbk(path));
      return r;
    };
    tracks_.AppendRows({row("月亮代表我的心", "邓丽君", "淡淡幽情", "T:\\Music\\01.mp3"),
                        row("Yesterday", "The Beatles", "Help!", "T:\\Music\\beatles-yesterday.mp3"),
                        row("Let It Be", "The Beatles", "", "T:\\Music\\let.mp3"),
                        row("小城故事", "邓丽君", "", "T:\\Music\\xiaocheng.wma")});
    filter_.setSourceModel(&tracks_);
  }
  std::vector<int> Shown(const char* text) {
    filter_.SetFilterText(QString::fromUtf8(text));
    return filter_.ShownRows();
  }

  TrackModel tracks_;
  TrackFilterModel filter_;
};

TEST_F(TrackFilterTest, ShowsTheRowsWhoseTextsHoldTheFilter) {
  const std::vector<std::pair<const char*, std::vector<int>>> cases = {
      {"", {0, 1, 2, 3}},
      {"  ", {0, 1, 2, 3}},
      {"beatles", {1, 2}},            // artist, case ignored
      {"HELP", {1}},                  // album
      {"xiaocheng", {3}},             // file name
      {"music", {}},                  // the folders of the path are no file name
      {"yldb", {0}},                  // pinyin initials
      {"dlj", {0, 3}},                // the artist's initials
      {"代表", {0}},
      {"yesterdaythe", {}},           // no match across two texts
      {"\x1f", {0, 1, 2, 3}},         // the separator is never searched for
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(Shown(text), rows) << text;
}

TEST_F(TrackFilterTest, ARowWhoseTextsChangeIsSearchedInItsNewTexts) {
  EXPECT_EQ(Shown("yldb"), (std::vector<int>{0}));
  tracks_.SetTags(3, Gbk("月亮的背后"), "", "");
  EXPECT_EQ(filter_.ShownRows(), (std::vector<int>{0, 3})) << "the view follows the change at once";
  tracks_.SetTags(0, "", "", "");
  EXPECT_EQ(Shown("yldb"), (std::vector<int>{3}));
  tracks_.RemoveRowAt(0);
  EXPECT_EQ(Shown("beatles"), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace decklist::core
