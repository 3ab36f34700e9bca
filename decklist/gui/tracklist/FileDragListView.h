// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The track list of one playlist tab: a view over that list's track model
// in the player session (one row per track, the columns of TrackRow.h).
// Every track enters through the session's one road for adding files
// (AddFiles): AddFile takes one file by the list's rules; files dropped from
// a file manager go to the window, which adds them by the same road.
#include <QTreeView>
#include <optional>
#include <string>
#include <vector>

#include "core/send/AddRequest.h"
#include "core/edits/TrackFilterModel.h"
#include "core/session/PlayerSession.h"
#include "core/copy/CopyPrompts.h"
#include "gui/GuiNamespace.h"

class QUrl;

namespace decklist::gui {
class TFrm_SetTitle;


class TFileDragListView : public QTreeView {
  Q_OBJECT
 public:
  // A view of list `list` of `session`; copies ask through `prompts`.
  TFileDragListView(PlayerSession& session, ListId list, CopyPrompts& prompts, QWidget* parent = nullptr);

  ListId List() const { return list_; }
  // The list's model; null once the list is gone.
  TrackModel* Model() const;

  // Some row's path is the same file as `path` (ASCII case ignored).
  bool HasFile(const AnsiPath& path) const;
  // Adds a track by the list's rules (music only, not listed yet, copied
  // into Music when it is elsewhere) through the session's road; a new row
  // becomes the selected, focused row. A failed copy is told in a box.
  AddFileResult AddFile(const AnsiPath& path);
  // Adds computer files (native paths) by the road the session chooses for
  // them and `origin`: added each at once, or sent as a batch or imported as
  // a new list with the batch's window (owned by this view's window).
  void AddComputerFiles(const QStringList& files, send::AddOrigin origin);
  // Where an imported playlist's list name is asked when the playlist's own
  // cannot name a list; without one the name with its impossible characters
  // replaced is taken.
  void SetListNameDialog(TFrm_SetTitle* dialog) { nameDialog_ = dialog; }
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
  TFrm_SetTitle* nameDialog_ = nullptr;
  TrackFilterModel* filter_ = nullptr;  // decides the rows shown; the view stays on the list's rows
  bool rowsHidden_ = false;
  int dropBefore_ = -1;  // where dragged rows would go, while a drag of this list's rows is over it
};

// A dropped file's path (AnsiPath::FromNative), taken whole. Nothing for a
// URL that is not a local file or a name without a GBK form.
std::optional<AnsiPath> DroppedFilePath(const QUrl& url);

}  // namespace decklist::gui
