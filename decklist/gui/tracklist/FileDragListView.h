// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The track list of one playlist tab: a view over that list's track model
// in the player session (one row per track, the columns of TrackRow.h).
// Every track enters through AddFile, which the session takes only for
// music files not yet listed, copying a file from elsewhere into the
// player's Music folder. Files dropped from a file manager are added the
// same way.
#include <QTreeView>
#include <optional>
#include <string>
#include <vector>

#include "core/send/AddRoute.h"
#include "core/edits/TrackFilterModel.h"
#include "core/session/PlayerSession.h"
#include "core/copy/CopyPrompts.h"
#include "gui/GuiNamespace.h"

class QUrl;

namespace decklist::gui {


class TFileDragListView : public QTreeView {
  Q_OBJECT
 public:
  // A view of list `list` of `session`; copies ask through `prompts`.
  TFileDragListView(PlayerSession& session, ListId list, CopyPrompts& prompts, QWidget* parent = nullptr);

  ListId List() const { return list_; }
  // The list's model; null once the list is gone.
  TrackModel* Model() const;

  // Some row's path equals `pathAnsi`, ASCII letters compared regardless of case.
  bool HasFile(const std::string& pathAnsi) const;
  // Adds a track; a new row becomes the selected, focused row. A failed
  // copy is told in a box.
  AddFileResult AddFile(const std::string& pathAnsi);
  // Puts computer files (native paths) into the list by the route the send
  // rules choose: each added in order by AddLocalFile, or handed on to the
  // window as a playlist to import or a batch to send.
  void AddComputerFiles(const QStringList& files, send::AddOrigin origin);
  // AddFile for a local file by its native path: one from elsewhere is
  // read by that path, which needs no GBK form.
  AddFileResult AddLocalFile(const QString& nativePath);
  // The local files among `urls`, as a drop gives them; the rest are skipped.
  void AddDroppedFiles(const QList<QUrl>& urls);

  // The selected row, or -1 (the first of several).
  int SelectedRow() const;
  void SelectRow(int row);
  // Shift- and Ctrl-click select ranges and sets, Ctrl+A every row shown.
  // The selected rows that are shown, ascending.
  std::vector<int> SelectedRows() const;
  // Selects these rows; the first becomes the current one and is scrolled to.
  void SelectRows(const std::vector<int>& rows);

  // Shows only the rows matching `text` (title, artist, album, file name,
  // pinyin initials; see TrackFilterModel), also as rows come and go; an
  // empty text shows every row.
  void SetFilterText(const QString& text);
  bool Filtering() const;
  // The rows shown, ascending.
  std::vector<int> ShownRows() const;

 signals:
  // A key was released in the list (the main window's Delete and Insert keys).
  void keyReleased(int key);
  // Files to send as one batch into this list, converting what the player
  // cannot play (native paths).
  void filesToSend(const QStringList& files);
  // A desktop playlist to import as a new list (native path).
  void playlistToImport(const QString& playlist);
  // A click on a column header: the list is to be sorted by that column.
  void sortRequested(int column);

 protected:
  // Rows dragged within the list are moved to where the marker shows.
  void startDrag(Qt::DropActions supportedActions) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FollowNewRows();
  // Runs `add` (a session add); a failed copy of `source` is told in a box.
  template <typename Add>
  AddFileResult AddTellingFailure(const QString& source, Add add);
  void ApplyFilter();
  // The row before which rows dropped at `pos` go; the row count at the end.
  int DropPlace(const QPoint& pos) const;
  // Whether the drag carries rows of this list; also marks where they would go.
  bool FollowRowDrag(QDropEvent* event);
  void FitColumns(int firstRow, int lastRow);
  void KeepWidthLimits(int column);

  PlayerSession& session_;
  ListId list_;
  CopyPrompts& prompts_;
  TrackFilterModel* filter_ = nullptr;  // decides the rows shown; the view stays on the list's rows
  bool rowsHidden_ = false;
  int dropBefore_ = -1;  // where dragged rows would go, while a drag of this list's rows is over it
};

// A local file's ANSI path: on a mapped drive as "X:\...", elsewhere the
// absolute path as it is; nothing when the name has no GBK form.
std::optional<std::string> LocalFileAnsiPath(const QString& nativePath);

// A dropped file's ANSI path: on a mapped drive as "X:\...", elsewhere the
// absolute path as it is; taken whole. Nothing for a URL that is not a local
// file or a name without a GBK form.
std::optional<std::string> DroppedFilePath(const QUrl& url);

}  // namespace decklist::gui
