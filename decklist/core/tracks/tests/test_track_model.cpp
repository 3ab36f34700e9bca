// SPDX-License-Identifier: GPL-3.0-or-later
// The track model of one playlist: its path index, its row edits and what
// views read from it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackModel.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Puts a TrackModel through appends, swaps, removals, path changes and missing marks, and compares
// what it then reports with the rows expected. Row builds the input with a number, a path and
// perhaps a title, so duration and bit rate stay absent unless a test sets them. Numbers reads the
// rows back in list order, which shows which row went where. Missing marks are set by hand here,
// not by looking at the disk.
TrackRow Row(int number, std::string path, std::string title = {}) {
  TrackRow row;
  row.number = number;
  row.path = AnsiPath(std::move(path));
  row.title = std::move(title);
  return row;
}

std::vector<int> Numbers(const TrackModel& model) {
  std::vector<int> numbers;
  for (const TrackRow& row : model.Rows()) numbers.push_back(row.number);
  return numbers;
}

TEST(TrackModelTest, ThePathIndexFollowsEveryEdit) {
  TrackModel model;
  // Rows 0 and 2 share a path, so removing one of them must not make the model forget the file.
  model.AppendRows({Row(1, "T:\\Music\\a.mp3"), Row(2, "T:\\Music\\b.ogg"), Row(3, "T:\\Music\\a.mp3")});
  EXPECT_TRUE(model.HasFile(AnsiPath("t:\\MUSIC\\A.MP3"))) << "ASCII letters compared regardless of case";
  EXPECT_EQ(model.RowsWithPath(AnsiPath("T:\\Music\\a.mp3")), (std::vector<int>{0, 2}));
  EXPECT_TRUE(model.RowsWithPath(AnsiPath("T:\\MUSIC\\a.mp3")).empty()) << "rows by path match byte for byte";

  model.SwapRows(0, 1);
  // Lookups ran before this swap; an index kept from then would still answer 1.
  EXPECT_EQ(model.RowsWithPath(AnsiPath("T:\\Music\\b.ogg")), std::vector<int>{0}) << "rows moved: looked up anew";
  model.SwapRows(0, 1);
  // The second swap restored the order a, b, a; without row 0 it is b, a, which puts the remaining
  // a.mp3 at 1.
  model.RemoveRowAt(0);
  EXPECT_TRUE(model.HasFile(AnsiPath("T:\\Music\\a.mp3"))) << "the second row still holds it";
  EXPECT_EQ(model.RowsWithPath(AnsiPath("T:\\Music\\a.mp3")), std::vector<int>{1});
  model.AppendRow(Row(4, "T:\\Music\\a.mp3"));
  EXPECT_EQ(model.RowsWithPath(AnsiPath("T:\\Music\\a.mp3")), (std::vector<int>{1, 2}));
  model.RemoveRowAt(2);
  // Row 1 is now the last holder of a.mp3, so the new path must take the old one out of both
  // lookups.
  model.SetPath(1, AnsiPath("T:\\Music\\c.mp3"));
  EXPECT_TRUE(model.RowsWithPath(AnsiPath("T:\\Music\\a.mp3")).empty());
  EXPECT_EQ(model.RowsWithPath(AnsiPath("T:\\Music\\c.mp3")), std::vector<int>{1});
  EXPECT_FALSE(model.HasFile(AnsiPath("T:\\Music\\a.mp3")));
  EXPECT_TRUE(model.HasFile(AnsiPath("T:\\Music\\C.mp3")));
  // The positions are unsorted and 1 appears twice; each named row must go once, which empties
  // this list of two.
  model.RemoveRowsAt({1, 0, 1});
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_FALSE(model.HasFile(AnsiPath("T:\\Music\\b.ogg")));
  EXPECT_FALSE(model.HasFile(AnsiPath("T:\\Music\\c.mp3")));
}

TEST(TrackModelTest, GbkTrailBytesAreNotFoldedAsLetters) {
  // "乤" (0x81 0x61) and "丄" (0x81 0x41) differ only in a trail byte that
  // looks like an ASCII letter.
  TrackModel model;
  model.AppendRow(Row(1, "T:\\Music\\\x81\x61.mp3"));
  // Folding byte by byte would turn 0x41 into 0x61 and wrongly find the file.
  EXPECT_FALSE(model.HasFile(AnsiPath("T:\\Music\\\x81\x41.mp3")));
  // The ASCII letters around the double-byte character still match in any case.
  EXPECT_TRUE(model.HasFile(AnsiPath("T:\\MUSIC\\\x81\x61.MP3")));
}

TEST(TrackModelTest, RowsMoveWholeAndKeepTheirNumbers) {
  TrackModel model;
  model.AppendRows({Row(1, "a.mp3"), Row(2, "b.mp3"), Row(3, "c.mp3")});
  model.SwapRows(1, 0);
  EXPECT_EQ(Numbers(model), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(model.Row(0).path.Bytes(), "b.mp3");
  model.RemoveRowAt(1);
  // Rows 2 and 3 remain, so the next number is 2 + 1 = 3, which the last row already bears.
  EXPECT_EQ(model.NextNumber(), 3) << "the row count plus one: numbers may repeat";
  model.SwapRows(0, 5);  // out of range: nothing
  EXPECT_EQ(Numbers(model), (std::vector<int>{2, 3}));
}

TEST(TrackModelTest, ABatchOfRowsIsOneInsertion) {
  TrackModel model;
  // The spy must exist before the append, or it would miss the signal.
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  std::vector<TrackRow> rows;
  for (int i = 1; i <= 1000; ++i) rows.push_back(Row(i, "T:\\Music\\" + std::to_string(i) + ".mp3"));
  model.AppendRows(std::move(rows));
  // An assertion that stops the test, because front() below needs at least one recorded signal.
  ASSERT_EQ(inserted.count(), 1);
  // The signal carries parent, first and last; both row numbers are inclusive, so 1000 rows end at
  // 999.
  EXPECT_EQ(inserted.front().at(1).toInt(), 0);
  EXPECT_EQ(inserted.front().at(2).toInt(), 999);
}

TEST(TrackModelTest, ViewsReadTheGbkTextsConvertedAndTheBytesAsTheyAre) {
  TrackModel model;
  TrackRow row = Row(7, "T:\\Music\\" + Gbk("月亮.mp3"), Gbk("月亮代表我的心"));
  row.durationMs = 240000;
  model.AppendRow(std::move(row));
  EXPECT_EQ(model.data(model.index(0, kColTitle), Qt::DisplayRole).toString(), QStringLiteral("月亮代表我的心"));
  EXPECT_EQ(model.data(model.index(0, kColNumber), Qt::DisplayRole).toString(), QStringLiteral("7"));
  // 240000 ms is 240 s, or 4 minutes and 0 seconds.
  EXPECT_EQ(model.data(model.index(0, kColDuration), Qt::DisplayRole).toString(), QStringLiteral("4:00"));
  EXPECT_EQ(model.data(model.index(0, kColDuration), kAnsiRole).toByteArray(), "240000") << "the bytes keep milliseconds";
  // Masked, so that a vertical alignment flag in the same value does not matter.
  EXPECT_EQ(model.data(model.index(0, kColDuration), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
            Qt::AlignRight);
  // The bit rate was never set: the cell is empty, not "0".
  EXPECT_EQ(model.data(model.index(0, kColBitRate), Qt::DisplayRole).toString(), QString());
  EXPECT_EQ(model.data(model.index(0, kColPath), kAnsiRole).toByteArray().toStdString(),
            "T:\\Music\\" + Gbk("月亮.mp3"));
  EXPECT_EQ(model.headerData(kColPath, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("文件名"));
}

TEST(TrackModelTest, DurationsReadAsMinutesAndSecondsAndFromAnHourWithHours) {
  // The cases sit on both sides of each change of form: 3599999 ms is still 3599 s, one short of
  // the hour.
  const std::vector<std::pair<std::optional<int32_t>, std::string>> cases = {
      {std::nullopt, ""}, {-1, ""},         {0, "0:00"},           {59999, "0:59"},
      {61000, "1:01"},    {3599999, "59:59"}, {3600000, "1:00:00"}, {36061000, "10:01:01"},
  };
  // -2 stands for an absent value in the failure message, apart from the real -1 case.
  for (const auto& [ms, text] : cases) EXPECT_EQ(DurationText(ms), text) << (ms ? *ms : -2);
}

TEST(TrackModelTest, MissingRowsAreMarkedWithTheirToolTipAndOneRepaintPerChange) {
  TrackModel model;
  // Rows 0 and 2 name one file with different letter case, which matters for RowsWithFile at the
  // end.
  model.AppendRows({Row(1, "T:\\Music\\a.mp3", Gbk("月亮")), Row(2, "T:\\Music\\b.mp3"), Row(3, "T:\\MUSIC\\A.MP3")});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Row 2 is marked before row 0, yet MissingRows must list them in ascending order.
  model.SetMissing(2, true);
  model.SetMissing(0, true);
  model.SetMissing(0, true);  // no change: no repaint
  model.SetMissing(9, true);  // out of range: nothing
  // Four calls, but only the first two changed a mark.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(model.MissingRows(), (std::vector<int>{0, 2}));

  const QModelIndex title = model.index(0, kColTitle);
  EXPECT_EQ(model.data(title, Qt::ToolTipRole).toString(), QStringLiteral("文件不存在"));
  EXPECT_EQ(model.data(title, Qt::DisplayRole).toString(), QStringLiteral("月亮")) << "the text stays";
  EXPECT_TRUE(model.data(title, kMissingRole).toBool());
  EXPECT_FALSE(model.data(title, Qt::ForegroundRole).isValid()) << "no colour without Qt Gui";
  EXPECT_EQ(model.data(model.index(1, kColPath), Qt::ToolTipRole).toString(), QStringLiteral("T:\\Music\\b.mp3"));
  EXPECT_FALSE(model.data(model.index(1, kColPath), kMissingRole).toBool());

  model.SetMissing(0, false);
  EXPECT_EQ(model.MissingRows(), std::vector<int>{2});
  // RowsWithPath would tell these two spellings apart.
  EXPECT_EQ(model.RowsWithFile(AnsiPath("t:\\music\\a.mp3")), (std::vector<int>{0, 2})) << "letters regardless of case";
  EXPECT_TRUE(model.RowsWithFile(AnsiPath("T:\\Music\\c.mp3")).empty());
}

}  // namespace
}  // namespace decklist::core
