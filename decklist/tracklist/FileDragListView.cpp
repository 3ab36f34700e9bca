/*
 * Shows tracks as rows and turns files, named by a caller or dropped on the list, into such rows.
 * A drop is accepted at once, but its URLs are handled later from the event loop: DroppedFilePath
 * turns each into a GBK path, and AddFile checks it, copies it if needed, reads its tags and
 * appends the row. Comparisons and returned paths use the GBK bytes under kAnsiRole, not the
 * display text. Changes of column width, by the user or by code, pass through KeepWidthLimits.
 */
#include "FileDragListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>

#include "AnsiPath.h"
#include "IsMusicFile.h"
#include "QtAnsi.h"
#include "ShellCopy.h"
#include "TrackReader.h"
#include "platform/AnsiPathParts.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"

namespace decklist {
namespace {

constexpr int kListWidth = 545;
constexpr int kListHeight = 241;
constexpr int kStartWidth = 50;
constexpr int kTitleMin = 100, kTitleMax = 150;
constexpr int kAlbumMin = 70, kAlbumMax = 100;
constexpr int kCellPadding = 14;

const std::array<const char*, kTrackColumnCount> kCaptions = {"序号", "歌曲名称", "专辑", "艺术家",
                                                              "时长", "比特率", "文件名"};

// Grid lines between cells, as the report view of the list drew them.
class GridLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(0xD8, 0xD8, 0xD8));
    // Each cell draws just its right and bottom edges; its left and top lines come from its
    // neighbours, so no line is drawn twice.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

TFileDragListView::TFileDragListView(std::function<std::string()> playerDrive, QWidget* parent)
    : QTreeWidget(parent), playerDrive_(std::move(playerDrive)) {
  setObjectName(QStringLiteral("ListView"));
  resize(kListWidth, kListHeight);
  setColumnCount(kTrackColumnCount);
  QStringList captions;
  for (const char* caption : kCaptions) captions << QString::fromUtf8(caption);
  setHeaderLabels(captions);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // All columns start at 50, which is below the minimum of two of them. The two calls below raise
  // the title to 100 and the album to 70; they are needed because sectionResized is not connected
  // yet.
  for (int c = 0; c < kTrackColumnCount; ++c) setColumnWidth(c, kStartWidth);
  KeepWidthLimits(kColTitle);
  KeepWidthLimits(kColAlbum);
  connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int) { KeepWidthLimits(column); });

  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setItemDelegate(new GridLineDelegate(this));
  setDragDropMode(QAbstractItemView::DropOnly);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

bool TFileDragListView::HasFile(const std::string& pathAnsi) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    const QByteArray rowPath = topLevelItem(i)->data(kColPath, kAnsiRole).toByteArray();
    if (EqualsIgnoreAsciiCase(std::string_view(rowPath.constData(), static_cast<size_t>(rowPath.size())), pathAnsi))
      return true;
  }
  return false;
}

bool TFileDragListView::CopyToPlayer(const std::string& sourceAnsi, const std::string& destinationAnsi) {
  const QString title = QStringLiteral("从  ") + FromAnsi(sourceAnsi) + QStringLiteral("  到  ") + FromAnsi(destinationAnsi);
  return shell::CopyFileWithProgress(this, sourceAnsi, destinationAnsi, title);
}

bool TFileDragListView::AddFile(const std::string& pathAnsi) {
  // The number is the row count at this moment plus one, not the highest number in use: after
  // deleting row 2 of 3, the next track is number 3 again.
  const int number = topLevelItemCount() + 1;
  if (!IsMusicFile(pathAnsi) || HasFile(pathAnsi)) return false;
  const std::string drive = playerDrive_ ? playerDrive_() : std::string();
  if (drive.empty()) return false;  // no player to hold the track

  std::string path = pathAnsi;
  // The drive is two characters, such as "T:", so comparing the first two bytes tells whether the
  // track is already on the player. "T:\Other\w.wma" then keeps its place, while "D:\songs\a.mp3"
  // is to become "T:\Music\a.mp3".
  if (path.compare(0, 2, drive) != 0) {
    const std::string destination = drive + "\\Music\\" + std::string(platform::AnsiFileNamePart(pathAnsi));
    // The copy's row would duplicate a listed one: refuse before copying.
    if (HasFile(destination)) return false;
    // A copy that did not succeed ends here, so no row appears for it.
    if (!CopyToPlayer(pathAnsi, destination)) return false;
    path = destination;
  }

  // Reads from `path`, which after a copy is the file on the player, so the row describes the
  // track it points to.
  const TrackRowTexts texts = ReadTrackRow(number, path);
  auto* row = new QTreeWidgetItem;
  WriteRow(*row, texts);
  addTopLevelItem(row);
  FitColumns(texts);
  setCurrentItem(row);
  return true;
}

void TFileDragListView::AddDroppedFiles(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    // The result of AddFile is ignored on purpose of the loop: a refused file does not stop the
    // ones after it.
    if (const auto path = DroppedFilePath(url)) AddFile(*path);
  }
}

std::vector<std::string> TFileDragListView::RowPaths() const {
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(topLevelItemCount()));
  for (int i = 0; i < topLevelItemCount(); ++i) paths.push_back(RowText(*topLevelItem(i), kColPath));
  return paths;
}

QTreeWidgetItem* TFileDragListView::SelectedRow() const {
  const auto rows = selectedItems();
  return rows.isEmpty() ? nullptr : rows.front();
}

void TFileDragListView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileDragListView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFileDragListView::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Copies may ask questions and show progress: let the drag finish first.
  const QList<QUrl> urls = event->mimeData()->urls();
  // The URLs are captured by value because the event and its mime data are gone when the timer
  // fires. With `this` as context, the call is dropped if the list is destroyed first.
  QTimer::singleShot(0, this, [this, urls] { AddDroppedFiles(urls); });
}

void TFileDragListView::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  emit keyReleased(event->key());
}

void TFileDragListView::FitColumns(const TrackRowTexts& row) {
  // Title and path size themselves to their longest text; only the new row
  // can make them wider, so there is no pass over all rows.
  const QFontMetrics metrics(font());
  for (const int column : {static_cast<int>(kColTitle), static_cast<int>(kColPath)}) {
    const int wanted = metrics.horizontalAdvance(FromAnsi(row.cells[column])) + kCellPadding;
    // Columns only grow here; a shorter text leaves the width alone. A title that wants 400 is set
    // to 400 and brought back to 150 by KeepWidthLimits, while the path column has no upper limit.
    if (wanted > columnWidth(column)) setColumnWidth(column, wanted);
  }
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
  // Setting the width emits sectionResized, which calls this method again. The second call finds
  // the width already within its limits and changes nothing, so the check above is what ends the
  // recursion.
  if (width != columnWidth(column)) setColumnWidth(column, width);
}

std::optional<std::string> DroppedFilePath(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  return LocalFileAnsiPath(url.toLocalFile());
}

std::optional<std::string> LocalFileAnsiPath(const QString& nativePath) {
  const std::string native = nativePath.toStdString();
  if (native.empty()) return std::nullopt;
  // The drive table is asked first, so that a file below the player's folder gets its "X:" path
  // and AddFile does not copy it onto the player again. Any other path is just converted to GBK,
  // which fails for a name GBK cannot express.
  if (auto onDrive = platform::DriveTable::Instance().ToAnsiPath(native)) return onDrive;
  return platform::Utf8ToAnsi(native);
}

}  // namespace decklist

#include "moc_FileDragListView.cpp"
