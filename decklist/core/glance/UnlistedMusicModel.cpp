// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/UnlistedMusicModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/glance/ByteSize.h"
#include "core/text/QtAnsi.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Holds the rows of the table of files in no list and makes each cell's text when a view asks for
// it. SetFiles takes over a whole list and works out each file's path on its drive at once; the
// tags wait until data, through CellText and TagsOf, needs a title, artist or album. RemoveFiles
// later takes single rows out, matching them by native path. Rows are changed between the begin
// and end calls of Qt's model, so that the views stay in step.
constexpr std::array<const char*, UnlistedMusicModel::kColumnCount> kCaptions = {
    QT_TRANSLATE_NOOP("Decklist", "文件名"), QT_TRANSLATE_NOOP("Decklist", "大小"),
    QT_TRANSLATE_NOOP("Decklist", "歌曲名称"), QT_TRANSLATE_NOOP("Decklist", "艺术家"),
    QT_TRANSLATE_NOOP("Decklist", "专辑")};

// Sizes line up on the right, under their caption.
QVariant AlignmentOf(int column) {
  const Qt::Alignment side = column == UnlistedMusicModel::kSizeColumn ? Qt::AlignRight : Qt::AlignLeft;
  return QVariant::fromValue(side | Qt::AlignVCenter);
}

}  // namespace

UnlistedMusicModel::UnlistedMusicModel(const TagLibrarySession& tags, QObject* parent)
    : QAbstractTableModel(parent), tagLibrary_(tags) {}

// Qt also asks for the children of a cell: a table has none, so a valid parent gets 0.
int UnlistedMusicModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int UnlistedMusicModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant UnlistedMusicModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return CellText(entry, index.column());
    case Qt::ToolTipRole:
      // The cell rounds the size, the tooltip gives it in full: 13107200 bytes show as "12.5 MB".
      return index.column() == kSizeColumn ? tr("%1 字节").arg(entry.file.size) : CellText(entry, index.column());
    case Qt::TextAlignmentRole:
      return AlignmentOf(index.column());
    default:
      return {};
  }
}

QVariant UnlistedMusicModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  // The captions are looked up by column number, so kCaptions must keep the order of Column.
  if (role == Qt::DisplayRole)
    return QCoreApplication::translate("Decklist", kCaptions[static_cast<std::size_t>(section)]);
  if (role == Qt::TextAlignmentRole) return AlignmentOf(section);
  return {};
}

void UnlistedMusicModel::SetFiles(std::vector<check::UnlistedFile> files) {
  beginResetModel();
  entries_.clear();
  entries_.reserve(files.size());
  for (check::UnlistedFile& file : files) {
    std::optional<AnsiPath> playerPath;
    // The path is converted before the file is moved into its entry, which leaves file.path empty
    // or unspecified.
    if (auto bytes = platform::DriveTable::Instance().ToAnsiPath(file.path)) playerPath = AnsiPath(std::move(*bytes));
    entries_.push_back({std::move(file), std::move(playerPath), std::nullopt});
  }
  endResetModel();
}

void UnlistedMusicModel::RemoveFiles(const std::vector<std::filesystem::path>& paths) {
  const std::unordered_set<std::string> gone(paths.begin(), paths.end());
  // From the last row up, so that an erased row shifts none still to be visited: with rows 1 and 3
  // to go, 3 goes first and 1 is still row 1.
  for (int row = RowCount() - 1; row >= 0; --row) {
    if (!gone.contains(File(row).path.native())) continue;
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
  }
}

const UnlistedMusicModel::Tags& UnlistedMusicModel::TagsOf(const Entry& entry) const {
  if (!entry.tags) {
    Tags tags;
    if (entry.playerPath) {
      TagReadResult read = tagLibrary_.Read(*entry.playerPath);
      if (read.status == TagReadStatus::kRead)
        tags = {std::move(read.info.title), std::move(read.info.artist), std::move(read.info.album)};
    }
    // Stored even when nothing could be read, as empty texts, so that a repaint does not try the
    // same file again.
    entry.tags = std::move(tags);
  }
  return *entry.tags;
}

QString UnlistedMusicModel::CellText(const Entry& entry, int column) const {
  switch (column) {
    case kFileColumn:
      return entry.playerPath ? FromAnsi(*entry.playerPath) : QString::fromStdString(entry.file.path.native());
    case kSizeColumn:
      return ByteSizeText(entry.file.size);
    case kTitleColumn:
      return FromAnsi(TagsOf(entry).title);
    case kArtistColumn:
      return FromAnsi(TagsOf(entry).artist);
    case kAlbumColumn:
      return FromAnsi(TagsOf(entry).album);
    default:
      return {};
  }
}

}  // namespace decklist::core
