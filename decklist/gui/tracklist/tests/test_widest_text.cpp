// SPDX-License-Identifier: GPL-3.0-or-later
// The widest of many texts must be exactly what laying out every text
// gives: the track lists' column widths depend on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "gui/tracklist/WidestText.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Texts a player's lists hold, GBK: uniform names that differ in a digit or
// an extension, kerned Latin pairs, ligatures, CJK with fullwidth
// punctuation, Greek and Cyrillic, symbols, control characters, bytes that
// are no GBK, and nothing at all.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (int n = 0; n < 30; ++n) {
    const char* extensions[] = {".mp3", ".ogg", ".wma"};
    texts.push_back(Gbk("T:\\Music\\曲目" + std::to_string(10000 + n * 37) + extensions[n % 3]));
  }
  for (const char* utf8 :
       {"AVAWAY Tea", "Yes! To: WAVE", "office ffi ffl", "T:\\Music\\LTAVATAR.mp3", "周杰伦 - 七里香.wma",
        "（测试）abc「引号」", "月亮代表我的心", "ΑΒΓΔ Кириллица", "①②③ ★☆ ※", "ＡＢＣ　ｆｕｌｌ",
        "T:\\Music\\Sub\\深夜食堂 (Live) - 01.ogg", "iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWWWWWWWW", "", " ",
        "tab\there", "line\nbreak", "T:\\Music\\a.mp3"})
    texts.push_back(Gbk(utf8));
  texts.push_back("bad \xFF\x80 bytes \x81");
  texts.push_back(std::string(200, 'm'));
  return texts;
}

int LaidOutWidest(const QFont& font, const std::vector<std::string>& texts, int atLeast) {
  const QFontMetrics metrics(font);
  int widest = atLeast;
  for (const std::string& text : texts) widest = std::max(widest, metrics.horizontalAdvance(FromAnsi(text)));
  return widest;
}

std::vector<QFont> Fonts() {
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPointSize(14);
  QFont serif(QStringLiteral("Serif"), 11);
  serif.setItalic(true);
  return {QApplication::font(), bold, serif};
}

TEST(WidestText, IsTheWidthOfTheWidestTextLaidOut) {
  const std::vector<std::string> all = Texts();
  // The whole table, each text alone, and subsets drawn by a fixed rule.
  std::vector<std::vector<std::string>> sets{all};
  for (const std::string& text : all) sets.push_back({text});
  uint32_t state = 12345;
  for (int s = 0; s < 60; ++s) {
    std::vector<std::string> subset;
    const int size = 17 + s % 25;
    for (int i = 0; i < size; ++i) {
      state = state * 1103515245u + 12345u;
      subset.push_back(all[(state >> 8) % all.size()]);
    }
    sets.push_back(subset);
  }
  for (const QFont& font : Fonts()) {
    WidestText widest(font);
    for (size_t s = 0; s < sets.size(); ++s) {
      const auto& texts = sets[s];
      const auto at = [&texts](int i) -> std::string_view { return texts[static_cast<size_t>(i)]; };
      for (const int atLeast : {0, 120}) {
        EXPECT_EQ(widest.Widest(static_cast<int>(texts.size()), at, atLeast), LaidOutWidest(font, texts, atLeast))
            << font.toString().toStdString() << ", set " << s << ", at least " << atLeast;
      }
    }
  }
}

// Widths are kept for a few fonts; every other font is measured alike.
TEST(WidestText, ManyFontsAreEachMeasuredExactly) {
  const std::vector<std::string> texts = Texts();
  const auto at = [&texts](int i) -> std::string_view { return texts[static_cast<size_t>(i)]; };
  for (int size = 6; size <= 20; ++size) {
    QFont font = QApplication::font();
    font.setPixelSize(size);
    EXPECT_EQ(WidestText(font).Widest(static_cast<int>(texts.size()), at, 0), LaidOutWidest(font, texts, 0))
        << "pixel size " << size;
  }
}

// With a limit, the answer is exact below it and at or above it otherwise.
TEST(WidestText, StopsOnceATextReachesTheLimit) {
  const std::vector<std::string> texts = Texts();
  const auto at = [&texts](int i) -> std::string_view { return texts[static_cast<size_t>(i)]; };
  const QFont font = QApplication::font();
  const int all = LaidOutWidest(font, texts, 0);
  WidestText widest(font);
  for (const int limit : {1, all / 2, all, all + 1}) {
    const int found = widest.Widest(static_cast<int>(texts.size()), at, 0, limit);
    EXPECT_EQ(std::min(found, limit), std::min(all, limit)) << "limit " << limit;
  }
  EXPECT_EQ(widest.Widest(0, at, 42), 42);
}

// The estimate is what makes the measuring cheap; it must stay close to the
// laid-out width for the texts players hold, and give up on the texts it
// cannot speak for.
TEST(WidestText, EstimatesTheTextsOfPlayersClosely) {
  for (const QFont& font : Fonts()) {
    const QFontMetricsF metrics(font);
    WidestText widest(font);
    for (const std::string& text : Texts()) {
      const auto estimate = widest.Estimate(text);
      if (text.find_first_of("\t\n\xFF") != std::string::npos) {
        EXPECT_FALSE(estimate) << text;
        continue;
      }
      ASSERT_TRUE(estimate) << text;
      EXPECT_NEAR(*estimate, metrics.horizontalAdvance(FromAnsi(text)), 1.0)
          << text << " in " << font.toString().toStdString();
    }
  }
}

}  // namespace
}  // namespace decklist::gui
