// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tracklist/FileDragListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "gui/common/GridLineDelegate.h"
#include "gui/common/MenuKey.h"
#include "gui/common/RowSelection.h"
#include "gui/send/SendCommands.h"
#include "gui/tracklist/RowDrag.h"
#include "gui/tracklist/WidestText.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

constexpr int kListWidth = 545;
constexpr int kListHeight = 241;
constexpr int kStartWidth = 50;
constexpr int kTitleMin = 100, kTitleMax = 150;
constexpr int kAlbumMin = 70, kAlbumMax = 100;
constexpr int kCellPadding = 14;

}  // namespace

TFileDragListView::TFileDragListView(PlayerSession& session, ListId list, CopyPrompts& prompts, QWidget* parent)
    : QTreeView(parent), session_(session), list_(list), prompts_(prompts) {
  setObjectName(QStringLiteral("ListView"));
  resize(kListWidth, kListHeight);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setItemDelegate(new gui::GridLineDelegate(this));
  setDragDropMode(QAbstractItemView::DragDrop);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);

  TrackModel* model = session_.Model(list_);
  setModel(model);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header()->setSectionsClickable(true);
  connect(header(), &QHeaderView::sectionClicked, this, &TFileDragListView::sortRequested);
  for (int c = 0; c < kTrackColumnCount; ++c) setColumnWidth(c, kStartWidth);
  if (model != nullptr) {
    FitColumns(0, model->RowCount() - 1);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { FitColumns(first, last); });
    FollowNewRows();
    filter_ = new TrackFilterModel(this);
    filter_->setSourceModel(model);
    // The rows shown follow the list while a filter is set.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, signal, this, [this] { ApplyFilter(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { ApplyFilter(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ApplyFilter(); });
  }
  KeepWidthLimits(kColTitle);
  KeepWidthLimits(kColAlbum);
  connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int) { KeepWidthLimits(column); });
}

TrackModel* TFileDragListView::Model() const { return session_.Model(list_); }

bool TFileDragListView::HasFile(const AnsiPath& path) const {
  const TrackModel* model = Model();
  return model != nullptr && model->HasFile(path);
}

AddFileResult TFileDragListView::AddFile(const AnsiPath& path) {
  const std::optional<send::AddResult> added = gui::AddToList(window(), session_, list_, {path},
                                                              send::AddOrigin::kSingleFiles, prompts_);
  return added && !added->each.empty() ? added->each.front() : AddFileResult{};
}

void TFileDragListView::AddDroppedFiles(const QList<QUrl>& urls) {
  QStringList localFiles;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) localFiles << url.toLocalFile();
  AddComputerFiles(localFiles, send::AddOrigin::kDrop);
}

void TFileDragListView::AddComputerFiles(const QStringList& files, send::AddOrigin origin) {
  std::vector<send::FileToAdd> natives;
  for (const QString& file : files) natives.emplace_back(std::filesystem::path(file.toStdString()));
  // Nothing is saved here: the rows join the list as it shows.
  gui::AddToList(window(), session_, list_, std::move(natives), origin, prompts_, nameDialog_);
}

int TFileDragListView::SelectedRow() const { return gui::SelectedRow(selectionModel()); }

void TFileDragListView::SelectRow(int row) {
  gui::SelectRow(selectionModel(), row);
  if (model() != nullptr && row >= 0 && row < model()->rowCount()) scrollTo(model()->index(row, 0));
}

void TFileDragListView::FollowNewRows() {
  // Whatever adds them (loading the list, a command, a drop, the add-to-list
  // window, a converting batch), the last new row becomes the selected and
  // focused one, so the row commands act on it at once.
  TrackModel* tracks = Model();
  if (tracks == nullptr) return;
  SelectRow(tracks->RowCount() - 1);
  connect(tracks, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int last) {
    if (model() != nullptr && last == model()->rowCount() - 1) SelectRow(last);
  });
}

void TFileDragListView::keyPressEvent(QKeyEvent* event) {
  // The Menu key and Shift+F10 open the row menu at the current row.
  if (gui::IsMenuKey(event)) {
    const QModelIndex current = currentIndex();
    emit customContextMenuRequested(current.isValid() ? visualRect(current).center() : QPoint(0, 0));
    return;
  }
  QTreeView::keyPressEvent(event);
  // A key that moves to a row selects it, also when it lands on the row that
  // already had the focus after a click on the empty part cleared the selection.
  static constexpr int kMovingKeys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                        Qt::Key_PageDown};
  if (std::find(std::begin(kMovingKeys), std::end(kMovingKeys), event->key()) == std::end(kMovingKeys)) return;
  if (SelectedRow() < 0 && currentIndex().isValid()) SelectRow(currentIndex().row());
}

void TFileDragListView::dragEnterEvent(QDragEnterEvent* event) {
  if (FollowRowDrag(event)) return;
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileDragListView::dragMoveEvent(QDragMoveEvent* event) {
  if (FollowRowDrag(event)) return;
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileDragListView::dropEvent(QDropEvent* event) {
  if (const auto dragged = ReadDraggedRows(event->mimeData()); dragged && dragged->list == list_) {
    const int before = DropPlace(event->position().toPoint());
    dropBefore_ = -1;
    viewport()->update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const std::vector<int> moved = session_.Edits().MoveBefore(list_, dragged->rows, before);
    if (!moved.empty()) SelectRows(moved);
    return;
  }
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Copies may ask questions and show progress: let the drag finish first.
  const QList<QUrl> urls = event->mimeData()->urls();
  QTimer::singleShot(0, this, [this, urls] { AddDroppedFiles(urls); });
}

void TFileDragListView::keyReleaseEvent(QKeyEvent* event) {
  QTreeView::keyReleaseEvent(event);
  emit keyReleased(event->key());
}

void TFileDragListView::FitColumns(int firstRow, int lastRow) {
  // Title and path size themselves to their longest text; only new rows can
  // make them wider, so a batch of rows is measured once, as a batch. The
  // title stops growing at its limit: once a title reaches it, the others
  // need no measuring.
  const TrackModel* model = Model();
  if (model == nullptr || firstRow > lastRow) return;
  WidestText widest(font());
  const auto fit = [&](int column, std::string_view (*text)(const TrackRow&), int limit) {
    const int needed = widest.Widest(
                           lastRow - firstRow + 1, [&](int i) { return text(model->Row(firstRow + i)); },
                           columnWidth(column) - kCellPadding, limit - kCellPadding) +
                       kCellPadding;
    if (needed > columnWidth(column)) setColumnWidth(column, needed);
  };
  fit(kColTitle, [](const TrackRow& row) -> std::string_view { return row.title; }, kTitleMax);
  fit(kColPath, [](const TrackRow& row) -> std::string_view { return row.path.Bytes(); }, std::numeric_limits<int>::max());
  KeepWidthLimits(kColTitle);
}

void TFileDragListView::KeepWidthLimits(int column) {
  int low = 0, high = 0;
  if (column == kColTitle) {
    low = kTitleMin;
    high = kTitleMax;
  } else if (column == kColAlbum) {
    low = kAlbumMin;
    high = kAlbumMax;
  } else {
    return;
  }
  const int width = std::clamp(columnWidth(column), low, high);
  if (width != columnWidth(column)) setColumnWidth(column, width);
}

std::optional<AnsiPath> DroppedFilePath(const QUrl& url) {
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return std::nullopt;
  return AnsiPath::FromNative(url.toLocalFile().toStdString());
}

}  // namespace decklist::gui

#include "moc_FileDragListView.cpp"
