#pragma once
// The track list of one playlist tab: one row per track in playlist order
// (row layout in TrackRow.h). Every track enters through AddFile, which takes
// only music files not yet listed, copies a file from elsewhere into the
// player's Music folder, reads its tags and appends a row. Files dropped
// from a file manager are added the same way.
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TrackRow.h"

class QUrl;

namespace decklist {

class TFileDragListView : public QTreeWidget {
  Q_OBJECT
 public:
  // `playerDrive` gives the player's drive ("X:") when a track is added.
  explicit TFileDragListView(std::function<std::string()> playerDrive, QWidget* parent = nullptr);

  // Some row's path equals `pathAnsi`, ASCII letters compared regardless of case.
  bool HasFile(const std::string& pathAnsi) const;
  // The shell copy with its progress window; true when the file was copied.
  bool CopyToPlayer(const std::string& sourceAnsi, const std::string& destinationAnsi);
  // True when a row was added (and made the selected, focused row).
  bool AddFile(const std::string& pathAnsi);
  // Adds the local files among `urls`, in order; the rest are skipped.
  void AddDroppedFiles(const QList<QUrl>& urls);

  // The rows' full paths in display order.
  std::vector<std::string> RowPaths() const;
  // The selected row, or null.
  QTreeWidgetItem* SelectedRow() const;

 signals:
  // A key was released in the list (the main window's Delete and Insert keys).
  void keyReleased(int key);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FitColumns(const TrackRowTexts& row);
  void KeepWidthLimits(int column);
  std::function<std::string()> playerDrive_;
};

// A local file's ANSI path: on a mapped drive as "X:\...", elsewhere the
// absolute path as it is; nothing when the name has no GBK form.
std::optional<std::string> LocalFileAnsiPath(const QString& nativePath);

// A dropped file's ANSI path: on a mapped drive as "X:\...", elsewhere the
// absolute path as it is; taken whole. Nothing for a URL that is not a local
// file or a name without a GBK form.
std::optional<std::string> DroppedFilePath(const QUrl& url);

}  // namespace decklist
