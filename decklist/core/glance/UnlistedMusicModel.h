// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music files that no playlist names, as a table: the file's path on
// the player, its size, and its title, artist and album. Tags are read
// through the tag library when a row is first asked for, so that a view
// showing a few dozen rows of thousands reads only those.
#include <QAbstractTableModel>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "core/tags/TagLibrarySession.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class UnlistedMusicModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column : int { kFileColumn = 0, kSizeColumn, kTitleColumn, kArtistColumn, kAlbumColumn, kColumnCount };

  explicit UnlistedMusicModel(const TagLibrarySession& tags, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Shows these files, in this order (one reset for the views).
  void SetFiles(std::vector<check::UnlistedFile> files);
  // Takes out the rows of these files.
  void RemoveFiles(const std::vector<std::filesystem::path>& paths);

  int RowCount() const { return static_cast<int>(entries_.size()); }
  const check::UnlistedFile& File(int row) const { return entries_[static_cast<std::size_t>(row)].file; }
  // The file's path on its drive ("T:\Music\a.mp3"); nullopt when its
  // name has no GBK form, so that no playlist can hold it.
  const std::optional<AnsiPath>& PlayerPath(int row) const {
    return entries_[static_cast<std::size_t>(row)].playerPath;
  }

 private:
  struct Tags {
    std::string title, artist, album;  // GBK
  };
  struct Entry {
    check::UnlistedFile file;
    std::optional<AnsiPath> playerPath;
    mutable std::optional<Tags> tags;  // read on first use
  };
  const Tags& TagsOf(const Entry& entry) const;
  QString CellText(const Entry& entry, int column) const;

  const TagLibrarySession& tagLibrary_;
  std::vector<Entry> entries_;
};

}  // namespace decklist::core
