// SPDX-License-Identifier: GPL-3.0-or-later
// The capacity strip: its text, the three parts of its bar, and its showing
// only while there is a player.
#include <gtest/gtest.h>

#include <QImage>

#include "gui/glance/CapacityBar.h"

namespace {

using decklist::core::check::DriveCapacity;
using decklist::gui::CapacityBar;
using decklist::gui::CapacityText;

constexpr std::uint64_t kMb = 1024 * 1024, kGb = kMb * 1024;

TEST(CapacityBarTest, TheTextNamesUsedMusicFreeAndTotal) {
  struct Case {
    DriveCapacity capacity;  // total, free, music
    const char* text;
  };
  const Case cases[] = {
      {{kGb * 46 / 10, kGb * 34 / 10, kMb * 800}, "已用 1.2 GB（音乐 800 MB），可用 3.4 GB，共 4.6 GB"},
      {{1000, 900, 500}, "已用 100 字节（音乐 100 字节），可用 900 字节，共 1000 字节"},  // music within used
      {{1000, 2000, 0}, "已用 0 字节（音乐 0 字节），可用 1000 字节，共 1000 字节"},     // free within total
      {{0, 0, 0}, "已用 0 字节（音乐 0 字节），可用 0 字节，共 0 字节"},
  };
  for (const Case& c : cases) EXPECT_EQ(CapacityText(c.capacity), QString::fromUtf8(c.text)) << c.text;
}

TEST(CapacityBarTest, ShowsOnlyWithAPlayerAndFitsItsStrip) {
  QWidget window;
  auto* bar = new CapacityBar(&window);
  window.show();
  EXPECT_FALSE(bar->isVisible()) << "no player yet";
  bar->SetCapacity({kGb * 46 / 10, kGb * 34 / 10, kMb * 800});
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->sizeHint(), QSize(617, 22));
  EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->Text()) + 128, 617) << "the text fits beside the bar";
  EXPECT_LE(bar->fontMetrics().height(), 22);
  bar->ClearCapacity();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(bar->Text().isEmpty());
}

TEST(CapacityBarTest, TheToolTipNamesThePlayerFirst) {
  CapacityBar bar;
  const QString name = QStringLiteral("Korvex Tunelet R7 “TUNELET”");
  bar.SetPlayerName(name);  // before its figures, as a new player's arrive
  bar.SetCapacity({kGb * 46 / 10, kGb * 34 / 10, kMb * 800});
  EXPECT_TRUE(bar.toolTip().startsWith(name + u'\n' + bar.Text())) << bar.toolTip().toStdString();
  bar.SetPlayerName({});  // UDisks knows no name for this player
  EXPECT_TRUE(bar.toolTip().startsWith(bar.Text())) << bar.toolTip().toStdString();
  bar.ClearCapacity();
  EXPECT_TRUE(bar.toolTip().isEmpty());
}

TEST(CapacityBarTest, TheBarShowsMusicThenOtherFilesThenFreeSpace) {
  CapacityBar bar;
  bar.resize(617, 22);
  bar.SetCapacity({4000, 2000, 1000});  // a quarter music, a quarter other files, half free
  const QImage image = bar.grab().toImage();
  const int barWidth = 617 - 8 - bar.fontMetrics().horizontalAdvance(bar.Text());
  const auto colourAt = [&](double fraction) {
    return image.pixelColor(static_cast<int>(barWidth * fraction), 11).rgb() & 0xFFFFFF;
  };
  EXPECT_EQ(colourAt(0.1), 0x2B6CC4u);
  EXPECT_EQ(colourAt(0.4), 0x9EC2EEu);
  EXPECT_EQ(colourAt(0.8), 0xF2F2F2u);
}

}  // namespace
