// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyrics/Unit_LyricForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>

#include "core/player/PlayerLayout.h"
#include "core/text/QtAnsi.h"
#include "gui/common/EditText.h"
#include "gui/common/GridLineDelegate.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "platform/AnsiText.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Lets the user search for a track's lyrics, choose a hit and save it to the path derived from the
// track. LoadRow must set that path before a save can do anything; Button1Click then fills the
// session's hits and the view, and Button3Click downloads the selected one. The view's rows and
// the session's hits share one order, which is how a selection is turned into a hit number. Both
// requests return their result to the caller while events go on being handled, so Busy checks and
// disabled buttons keep a second request or a close from cutting in.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 366;

// The size is in pixels, not points, to suit the fixed pixel geometry of the dialog.
QFont SongTi(int pixelSize) {
  QFont font(QStringLiteral("SimSun"));
  font.setPixelSize(pixelSize);
  return font;
}

QFrame* HorizontalLine(QWidget* parent, const char* name, int left, int top, int width) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(left, top, width, 3);
  return line;
}

QLabel* LabelAt(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

TLyricForm::TLyricForm(QWidget* parent, LyricsEndpoint endpoint) : QDialog(parent), session_(std::move(endpoint)) {
  FormCreate();
}

void TLyricForm::FormCreate() {
  setWindowTitle(tr("歌词自动下载"));
  gui::GiveProgramIcon(*this);
  // Set while the dialog is still hidden, since changing the flags of a visible window hides it.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);
  // Modal to the main window only: the add-to-list dialog stays usable.
  setWindowModality(Qt::WindowModal);

  headingLabel_ = new QLabel(tr("歌词查询系统"), this);
  headingLabel_->setObjectName(QStringLiteral("Label1"));
  headingLabel_->setFont(SongTi(32));
  headingLabel_->setGeometry(16, 24, 192, 33);
  headingRule_ = HorizontalLine(this, "Bevel2", 0, 64, 433);

  titleLabel_ = LabelAt(this, "Label2", tr("歌曲标题："), 24, 88);
  titleEdit_ = new QLineEdit(this);
  titleEdit_->setObjectName(QStringLiteral("Edit1"));
  titleEdit_->setGeometry(88, 80, 169, 21);
  artistLabel_ = LabelAt(this, "Label3", tr("艺术家："), 36, 116);
  artistEdit_ = new QLineEdit(this);
  artistEdit_->setObjectName(QStringLiteral("Edit2"));
  artistEdit_->setGeometry(88, 112, 169, 21);

  searchButton_ = new QPushButton(tr("搜索歌词"), this);
  searchButton_->setObjectName(QStringLiteral("Button1"));
  searchButton_->setGeometry(296, 80, 113, 49);
  connect(searchButton_, &QPushButton::clicked, this, &TLyricForm::Button1Click);

  hitsView_ = new QTreeWidget(this);
  hitsView_->setObjectName(QStringLiteral("ListView1"));
  hitsView_->setGeometry(32, 144, 369, 129);
  hitsView_->setFont(SongTi(13));
  hitsView_->setColumnCount(3);
  hitsView_->setHeaderLabels({tr("歌曲名称"), tr("艺术家"), tr("专集")});
  hitsView_->setRootIsDecorated(false);
  hitsView_->setSelectionMode(QAbstractItemView::SingleSelection);
  hitsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  hitsView_->setAllColumnsShowFocus(true);
  // The view does not take ownership of a delegate, so the view is given as its parent to have it
  // deleted along with it.
  hitsView_->setItemDelegate(new gui::GridLineDelegate(hitsView_));
  hitsView_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  targetCaption_ = LabelAt(this, "Label6", tr("保存到："), 16, 288);
  targetCaption_->setFont(SongTi(13));
  targetLabel_ = new QLabel(this);
  targetLabel_->setObjectName(QStringLiteral("Label5"));
  targetLabel_->setFont(SongTi(13));
  // At least the font's full line height, or the descenders of a 13-pixel
  // font (and of the one that stands in for SimSun) are cut off.
  targetLabel_->setGeometry(72, 288, 369, std::max(13, targetLabel_->fontMetrics().height()));
  buttonRule_ = HorizontalLine(this, "Bevel1", 8, 304, 425);

  cancelButton_ = new QPushButton(tr("取消"), this);
  cancelButton_->setObjectName(QStringLiteral("Button4"));
  cancelButton_->setGeometry(184, 312, 75, 41);
  connect(cancelButton_, &QPushButton::clicked, this, &TLyricForm::reject);
  saveButton_ = new QPushButton(tr("保存歌词"), this);
  saveButton_->setObjectName(QStringLiteral("Button3"));
  saveButton_->setGeometry(264, 312, 161, 41);
  connect(saveButton_, &QPushButton::clicked, this, &TLyricForm::Button3Click);

  // Centres the dialog on the screen area free of task bars. For a free area of 1920 by 1080 at
  // the origin, (959, 539) less (219, 182) puts the corner at (740, 357).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The row is checked against the model first: in a list of 3 rows, -1 and 3 both return without
// showing anything.
void TLyricForm::ShowFor(const PlayerSession& session, ListId list, int row) {
  const TrackModel* model = session.Model(list);
  if (model == nullptr || row < 0 || row >= model->RowCount()) return;
  LoadRow(model->Row(row));
  exec();
}

// Session hits and view rows are cleared together, so no old hit can be saved under the new
// track's path.
void TLyricForm::LoadRow(const TrackRow& row) {
  session_.ClearHits();
  hitsView_->clear();
  gui::SetEditText(*titleEdit_, FromAnsi(row.title));
  gui::SetEditText(*artistEdit_, FromAnsi(row.artist));
  // The target comes from the track's path, not from the edits, so changing the title for a search
  // does not move it. For T:\Music\song.mp3 it is T:\Music\song.lrc.
  targetPath_ = PlayerLayout::LyricsFileFor(row.path);
  targetLabel_->setText(FromAnsi(targetPath_));
}

// Used around downloads as well as searches. Each call with true needs a later call with false, or
// the buttons stay disabled.
void TLyricForm::SetSearching(bool searching) {
  // One HTTP client, one request at a time: while one waits, nothing that
  // would start another or close the dialog under it can be used.
  searchButton_->setEnabled(!searching);
  saveButton_->setEnabled(!searching);
  cancelButton_->setEnabled(!searching);
}

// Items are added in the order of the session's hits. Button3Click relies on this, so sorting the
// view alone would save the wrong lyrics.
void TLyricForm::ShowHits() {
  hitsView_->clear();
  for (const LyricInfo& hit : session_.Hits()) {
    auto* item = new QTreeWidgetItem(hitsView_);
    item->setText(0, FromAnsi(hit.Title));
    item->setText(1, FromAnsi(hit.Artist));
    item->setText(2, FromAnsi(hit.Album));
  }
  // Selecting the first hit lets the user save at once, without picking a row.
  if (hitsView_->topLevelItemCount() > 0) hitsView_->setCurrentItem(hitsView_->topLevelItem(0));
}

void TLyricForm::Button1Click() {
  // The button is disabled during a request, but this slot is public and can be called directly,
  // so it checks for itself.
  if (session_.Busy()) return;
  searchButton_->setText(tr("搜索中..."));
  SetSearching(true);
  const LyricsSearchResult result = session_.SearchLyrics(ToAnsi(titleEdit_->text()), ToAnsi(artistEdit_->text()));
  SetSearching(false);
  // Runs whatever the outcome was. After a network failure the session still holds the previous
  // hits, and they are listed again.
  ShowHits();
  ShowSearchOutcome(result);
  hitsView_->setFocus();
  // The save button ends up with the focus. It has to be enabled again by then, because a disabled
  // widget does not accept focus.
  saveButton_->setFocus();
  searchButton_->setText(tr("重新搜索"));
}

void TLyricForm::Button3Click() {
  if (session_.Busy()) return;
  const QList<QTreeWidgetItem*> selected = hitsView_->selectedItems();
  // Without a target, a hit or a selection there is nothing to save, and the dialog stays open
  // with no message.
  if (targetPath_.Empty() || session_.Hits().empty() || selected.isEmpty()) return;
  const int row = hitsView_->indexOfTopLevelItem(selected.first());
  SetSearching(true);
  // DownloadLyrics counts hits from 1 while the view counts rows from 0, so the second row, index
  // 1, is passed as 2.
  const LyricsDownloadResult result = session_.DownloadLyrics(row + 1, targetPath_);
  SetSearching(false);
  if (ShowDownloadOutcome(result)) done(QDialog::Accepted);
}

void TLyricForm::ShowSearchOutcome(const LyricsSearchResult& result) {
  switch (result.status) {
    case LyricsSearchStatus::kNetworkFailed:
      // A network failure is told only in the window title; no box interrupts the user.
      setWindowTitle(tr("当前网络出现故障"));
      break;
    case LyricsSearchStatus::kUnreadableReply:
      gui::ShowNotice(this, QStringLiteral("XML"), tr("\r\nXML解析出错，请将此问题报告给我们。\r\n"));
      break;
    case LyricsSearchStatus::kRead:
    case LyricsSearchStatus::kNotFound:
      break;
  }
}

// The result decides whether Button3Click closes the dialog as accepted. A failed transfer also
// closes it, once its notice is dismissed, while a target that cannot be written keeps it open
// with the hits still listed.
bool TLyricForm::ShowDownloadOutcome(const LyricsDownloadResult& result) {
  switch (result.status) {
    case LyricsDownloadStatus::kSaved:
    case LyricsDownloadStatus::kRefused:
      // A refused download closes the dialog just as a save does, with no notice.
      return true;
    case LyricsDownloadStatus::kDownloadFailed:
      // The partial download is gone before the box opens.
      gui::ShowNotice(this, tr("下载失败"), tr("\r\n可能是此歌词文件已经被删除或者网络不通。\r\n"));
      return true;
    case LyricsDownloadStatus::kOutsidePlayer:
      gui::ShowNotice(this, tr("注意"), tr("歌词文件是指向播放器以外位置的链接，歌词没有保存。"));
      return false;
    case LyricsDownloadStatus::kFileError:
      gui::ShowError(this, QCoreApplication::applicationName(), FromAnsi(result.fileError));
      return false;
  }
  return false;
}

void TLyricForm::reject() {
  // Disabling the cancel button does not stop other callers of reject, so the request in progress
  // is checked here too.
  if (session_.Busy()) return;
  QDialog::reject();
}

void TLyricForm::keyPressEvent(QKeyEvent* event) {
  // "保存歌词" is the dialog's cancel button: Esc saves the selected hit.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Accepted even when saving is disabled, so a plain Esc never reaches QDialog, which would
    // reject the dialog.
    event->accept();
    if (saveButton_->isEnabled()) saveButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TLyricForm::closeEvent(QCloseEvent* event) {
  if (session_.Busy()) {
    // Ignoring the event keeps the window open, so the waiting request can return to a dialog that
    // is still shown.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace decklist::gui

#include "moc_Unit_LyricForm.cpp"
