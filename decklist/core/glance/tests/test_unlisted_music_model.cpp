// SPDX-License-Identifier: GPL-3.0-or-later
// The table of music no list names: paths on the player's drive, sizes,
// tags read through the tag library, and rows taken out by file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/glance/UnlistedMusicModel.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;

// Builds a two-row table over a temporary player and checks each shown cell, then takes a row
// away. The first track has a GBK name and real tags, so it gets a player path on drive T; the
// second has an emoji in its name and therefore none. Rows follow the order given to SetFiles.
TEST(UnlistedMusicModelTest, ShowsPathsSizesAndTagsAndLosesRowsByFile) {
  testing::TempPlayer player('T');
  fs::create_directory(player.Music("夜"));
  player.AddTrack("ogg/chinese_tags.ogg", "夜/曲.ogg");
  testsupport::WriteFileBytes(player.Music("moon🎵.mp3"), std::string(2048, 'x'));
  TagLibrarySession tags;
  UnlistedMusicModel model(tags);
  const fs::path ogg = player.Music("夜/曲.ogg"), moon = player.Music("moon🎵.mp3");
  model.SetFiles({{ogg, 1500}, {moon, 2048}});

  // Reads a cell as the view would, through the display role, so the expectations compare shown
  // text.
  const auto cell = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole).toString(); };
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.PlayerPath(0), AnsiPath("T:\\Music\\" + Gbk("夜\\曲.ogg")));
  EXPECT_EQ(cell(0, UnlistedMusicModel::kFileColumn), QStringLiteral("T:\\Music\\夜\\曲.ogg"));
  // The 1500 given to SetFiles is shown with one decimal: 1.5.
  EXPECT_EQ(cell(0, UnlistedMusicModel::kSizeColumn), QStringLiteral("1.5 KB"));
  EXPECT_EQ(cell(0, UnlistedMusicModel::kTitleColumn), QStringLiteral("夜曲"));
  EXPECT_EQ(cell(0, UnlistedMusicModel::kArtistColumn), QStringLiteral("周杰伦"));
  EXPECT_EQ(cell(0, UnlistedMusicModel::kAlbumColumn), QStringLiteral("十一月的萧邦"));
  EXPECT_FALSE(model.PlayerPath(1).has_value()) << "no GBK form: no list can hold it";
  EXPECT_EQ(cell(1, UnlistedMusicModel::kFileColumn), QString::fromStdString(moon.string()));
  EXPECT_EQ(cell(1, UnlistedMusicModel::kTitleColumn), QString()) << "the tag library is never asked";
  EXPECT_EQ(model.headerData(UnlistedMusicModel::kSizeColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("大小"));

  // other.mp3 is in no row, so naming it must change nothing; only moon goes, and the ogg moves up
  // to be the sole row.
  model.RemoveFiles({moon, player.Music("other.mp3")});
  ASSERT_EQ(model.RowCount(), 1);
  EXPECT_EQ(model.File(0).path, ogg);
}

}  // namespace
}  // namespace decklist::core
