// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of the active list beyond the row buttons: undo and redo,
// sorting by a column, the filter box, the selection added to another
// list (also by dragging rows onto its tab), and lyrics for many tracks. The edits are the session's commands;
// the window only says which rows.
#include <QAction>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTabBar>

#include "core/glance/NoCopyPrompts.h"
#include "core/send/AddJob.h"
#include "core/text/AnsiPath.h"
#include "core/lyrics/LyricsSettings.h"
#include "core/text/QtAnsi.h"
#include "gui/lyrics/BatchLyricsWindow.h"
#include "gui/main/PageControl.h"
#include "gui/send/SendCommands.h"
#include "gui/main/Unit_Main.h"
#include "gui/tracklist/FileDragListView.h"
#include "gui/tracklist/RowDrag.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Wires undo, redo, sorting, filtering, adding to another list and batch lyrics to keys and menus,
// and carries them out on the active list. BuildEditCommands needs the tabs and both menus to
// exist already. A single filter box serves all pages: FindClick moves it onto the active page and
// shortens the list by this height, and HideFilterBox gives the same height back, so the two must
// stay paired. The submenu and the drag onto a tab meet in AddRowsToList.
constexpr int kFilterBoxHeight = 22;

// Esc in the filter box clears it and hides it.
class FilterKeys : public QObject {
 public:
  // The box is the parent, so it deletes this object along with itself and the creator need not
  // keep a pointer.
  FilterKeys(QLineEdit* box, std::function<void()> escape) : QObject(box), escape_(std::move(escape)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false passes the event on to the box; only a press of Esc is swallowed.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    escape_();
    return true;
  }

 private:
  std::function<void()> escape_;
};

}  // namespace

void Tfrm_Main::BuildEditCommands() {
  const auto shortcut = [this](const QKeySequence& keys, auto slot) {
    auto* action = new QShortcut(keys, this);
    // Works wherever the focus is inside the window, not just on one widget.
    action->setContext(Qt::WindowShortcut);
    connect(action, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence::Undo, [this] { UndoClick(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { RedoClick(); });
  shortcut(QKeySequence::Find, [this] { FindClick(); });

  rowMenu_->addSeparator();
  QAction* undo = rowMenu_->addAction(tr("撤销(&U)"));
  undo->setShortcut(QKeySequence::Undo);
  connect(undo, &QAction::triggered, this, [this] { UndoClick(); });
  QAction* redo = rowMenu_->addAction(tr("重做(&R)"));
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(redo, &QAction::triggered, this, [this] { RedoClick(); });
  QMenu* sortMenu = rowMenu_->addMenu(tr("排序方式(&S)"));
  // A model without tracks, used only for its header texts, so that the menu takes its captions
  // from the model.
  const TrackModel captions;
  for (int column = kColTitle; column < kTrackColumnCount; ++column) {
    const QString caption = captions.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    connect(sortMenu->addAction(tr("%1（升序）").arg(caption)), &QAction::triggered, this,
            [this, column] { SortClick(column, false); });
    connect(sortMenu->addAction(tr("%1（降序）").arg(caption)), &QAction::triggered, this,
            [this, column] { SortClick(column, true); });
  }
  addToListMenu_ = rowMenu_->addMenu(tr("添加到列表(&L)"));
  // Worked out afresh at each opening, because the undo history, the lists and their names can
  // change in between.
  connect(rowMenu_, &QMenu::aboutToShow, this, [this, undo, redo] {
    const TFileDragListView* list = ActiveList();
    undo->setEnabled(list != nullptr && session_.Edits().CanUndo(list->List()));
    redo->setEnabled(list != nullptr && session_.Edits().CanRedo(list->List()));
    addToListMenu_->clear();
    for (int index = 0; index < session_.ListCount(); ++index) {
      const ListId id = session_.IdAt(index);
      // The active list is no target for its own rows. With no active list nothing is added, and
      // the empty submenu is disabled below.
      if (list == nullptr || id == list->List()) continue;
      // The entry holds the list's id rather than its index, so it does not depend on the order of
      // the tabs.
      connect(addToListMenu_->addAction(FromAnsi(session_.Info(id)->Name)), &QAction::triggered, this,
              [this, id] { AddSelectionToList(id); });
    }
    addToListMenu_->setEnabled(!addToListMenu_->isEmpty());
  });

  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("下载本列表的歌词")), &QAction::triggered, this, [this] { LyricsForListClick(); });

  filterBox_ = new QLineEdit(this);
  filterBox_->setObjectName(QStringLiteral("FilterBox"));
  filterBox_->setPlaceholderText(tr("筛选：歌曲名称、艺术家、专辑、文件名或拼音首字母"));
  filterBox_->setClearButtonEnabled(true);
  filterBox_->hide();
  new FilterKeys(filterBox_, [this] { HideFilterBox(); });
  connect(filterBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (TFileDragListView* list = ActiveList()) list->SetFilterText(text);
  });
  connect(tabs_, &gui::PageControl::currentChanged, this, [this] { HideFilterBox(); });
  // Rows dragged onto another list's tab join that list.
  tabs_->tabBar()->setAcceptDrops(true);
}

void Tfrm_Main::FindClick() {
  TFileDragListView* list = ActiveList();
  if (list == nullptr) return;
  // With the box already showing, only the focus and selection are renewed; moving the list again
  // would take another 22 pixels from it.
  if (!filterBox_->isVisible()) {
    // The box takes the top of the list's place.
    filterBox_->setParent(list->parentWidget());
    filterBox_->setGeometry(list->x(), list->y(), list->width(), kFilterBoxHeight);
    // The top moves down by as much as the height shrinks, so the bottom edge stays put: y 0 and
    // height 300 become 22 and 278.
    list->setGeometry(list->x(), list->y() + kFilterBoxHeight, list->width(), list->height() - kFilterBoxHeight);
    filterBox_->show();
  }
  filterBox_->setFocus();
  filterBox_->selectAll();
}

void Tfrm_Main::HideFilterBox() {
  // While the box is hidden the list has lost no height, and growing it here would push it past
  // its place.
  if (filterBox_ == nullptr || !filterBox_->isVisible()) return;
  filterBox_->hide();
  // The list is found beside the box, not through ActiveList(), since the height must go back to
  // the list it was taken from.
  if (auto* list = filterBox_->parentWidget()->findChild<TFileDragListView*>(QStringLiteral("ListView"),
                                                                             Qt::FindDirectChildrenOnly)) {
    list->SetFilterText({});
    list->setGeometry(list->x(), list->y() - kFilterBoxHeight, list->width(), list->height() + kFilterBoxHeight);
    list->setFocus();
  }
  // The filter was lifted above; without the blocker, clearing the text would also send an empty
  // filter to whichever list is active.
  const QSignalBlocker quiet(filterBox_);
  filterBox_->clear();
}

void Tfrm_Main::UndoClick() {
  if (TFileDragListView* list = ActiveList()) session_.Edits().Undo(list->List());
}

void Tfrm_Main::RedoClick() {
  if (TFileDragListView* list = ActiveList()) session_.Edits().Redo(list->List());
}

void Tfrm_Main::SortClick(int column, std::optional<bool> descending) {
  TFileDragListView* list = ActiveList();
  // A column without a sort key ends the call before any state changes.
  const auto key = SortKeyOfColumn(column);
  if (list == nullptr || !key) return;
  // With no direction given, repeating a column flips it: the first call on a column sorts
  // ascending, the second descending, the third ascending again. A different column starts
  // ascending. The memory is kept per list.
  const auto last = sortedBy_.find(list->List());
  const bool reverse =
      descending.value_or(last != sortedBy_.end() && last->second.first == column && !last->second.second);
  // Directions picked in the menu are stored as well, so a later call without one flips from
  // there.
  sortedBy_[list->List()] = {column, reverse};
  // A filtered list sorts the rows it shows among their places.
  session_.Edits().Sort(list->List(), *key, reverse, list->Filtering() ? list->ShownRows() : std::vector<int>());
  list->header()->setSortIndicatorShown(true);
  list->header()->setSortIndicator(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Tfrm_Main::AddSelectionToList(ListId target) {
  if (TFileDragListView* list = ActiveList()) AddRowsToList(list->List(), list->SelectedRows(), target);
}

void Tfrm_Main::AddRowsToList(ListId source, const std::vector<int>& rows, ListId target) {
  const TrackModel* model = session_.Model(source);
  if (model == nullptr || source == target) return;
  std::vector<send::FileToAdd> paths;
  // Row numbers may come from drag data, so those outside the model are skipped instead of read.
  for (int row : rows)
    if (row >= 0 && row < model->RowCount()) paths.emplace_back(model->Row(row).path);
  NoCopyPrompts onPlayer;  // the rows' files are on the player: nothing is copied
  gui::AddToList(this, session_, target, std::move(paths), send::AddOrigin::kSingleFiles, onPlayer);
}

// The event must be a drag enter, drag move or drop, as the cast relies on QDropEvent. The result
// is true for refused drags too, meaning the event has been dealt with.
bool Tfrm_Main::FollowRowsOverTabs(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const auto dragged = ReadDraggedRows(drop->mimeData());
  const int tab = tabs_->tabBar()->tabAt(drop->position().toPoint());
  // tabAt gives -1 beside the tabs, which counts as no list and is refused like the rows' own tab.
  const TFileDragListView* list = tab >= 0 ? ListOf(tab) : nullptr;
  if (!dragged || list == nullptr || list->List() == dragged->list) {
    drop->ignore();
    return true;
  }
  // A copy, because the rows are added to the target and AddRowsToList takes nothing out of the
  // source.
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  // Enter and move events only get the answer that a drop is welcome; rows are added on the drop
  // itself.
  if (event->type() == QEvent::Drop) AddRowsToList(dragged->list, dragged->rows, list->List());
  return true;
}

void Tfrm_Main::LyricsForListClick() {
  TFileDragListView* list = ActiveList();
  if (list == nullptr || list->Model() == nullptr) return;
  // ShownRows, so a filter in force also limits which tracks are looked up.
  FetchLyricsFor(*list, list->ShownRows());
}

// The list must have a model and the rows must lie within it; the caller sees to both.
void Tfrm_Main::FetchLyricsFor(TFileDragListView& list, const std::vector<int>& rows) {
  std::vector<LyricsTrack> tracks;
  for (int row : rows) {
    const TrackRow& track = list.Model()->Row(row);
    tracks.push_back({track.path, track.title, track.artist});
  }
  if (tracks.empty()) return;
  // The window belongs to this one as its child. Modality blocks input here, but show() returns at
  // once, so Start() runs straight after.
  auto* window = new gui::BatchLyricsWindow(std::move(tracks), LyricsEndpoint::FromSettings(), this);
  window->setWindowModality(Qt::WindowModal);
  window->show();
  window->Start();
}

}  // namespace decklist::gui
