#pragma once
// The row layout every track list shares. A row is a QTreeWidgetItem: its
// caption (the row number) in column 0 and sub-item i in column i + 1.
// Each cell keeps the model's GBK bytes under kAnsiRole and shows their
// Unicode form as its display text; code reads and writes cells only through
// RowText/SetRowText so the two never drift apart.
#include <QTreeWidgetItem>
#include <string>

namespace decklist {

enum TrackColumn : int {
  kColNumber = 0,    // "序号": the row's caption
  kColTitle = 1,     // sub-item 0 "歌曲名称"
  kColAlbum = 2,     // sub-item 1 "专辑"
  kColArtist = 3,    // sub-item 2 "艺术家"
  kColDuration = 4,  // sub-item 3 "时长", milliseconds in decimal
  kColBitRate = 5,   // sub-item 4 "比特率", kbit/s in decimal
  kColPath = 6,      // sub-item 5 "文件名", the full path on the player
  kTrackColumnCount = 7,
};

inline constexpr int kAnsiRole = Qt::UserRole + 1;

std::string RowText(const QTreeWidgetItem& row, int column);
void SetRowText(QTreeWidgetItem& row, int column, const std::string& ansi);

// All seven cells of a row, caption first, for swapping rows whole.
struct TrackRowTexts {
  std::string cells[kTrackColumnCount];
};
TrackRowTexts ReadRow(const QTreeWidgetItem& row);
void WriteRow(QTreeWidgetItem& row, const TrackRowTexts& texts);

}  // namespace decklist
