#include "gui/trackdialog/Unit_TrackMeta.h"

#include <QApplication>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include "core/text/QtAnsi.h"
#include "core/tracks/TrackRow.h"
#include "gui/common/Notice.h"
#include "gui/trackdialog/TypedText.h"

namespace decklist {
namespace {

// Sized so that the Chinese captions fit the fixed boxes and labels.
constexpr int kFontPixels = 12;
constexpr int kEditHeight = 21;

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, bool editable) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(left, top, width, kEditHeight);
  edit->setEnabled(editable);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setGeometry(left, top, width, height);
  return button;
}

// The row that shows the saved file: the selected one when it does, else
// the first such row (rows may have moved while the dialog was up).
int RowShowing(const TFileDragListView& list, const TrackModel& model, const std::string& path) {
  const int selected = list.SelectedRow();
  if (selected >= 0 && model.Row(selected).path == path) return selected;
  const std::vector<int> rows = model.RowsWithPath(path);
  return rows.empty() ? -1 : rows.front();
}

}  // namespace

TFrm_TrackMeta::TFrm_TrackMeta(const TagLibrarySession& tags, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(tags) {
  // Modal to the main window only: the add-to-list dialog stays usable.
  setWindowModality(Qt::WindowModal);
  setWindowTitle(QString::fromUtf8("查看音乐文件信息"));
  QFont dialogFont = font();
  dialogFont.setPixelSize(kFontPixels);
  setFont(dialogFont);
  setFixedSize(415, 265);

  Label1 = MakeLabel(this, "歌曲标题:", 40, 40);
  Edit1 = MakeEdit(this, 104, 32, 121, true);
  Label3 = MakeLabel(this, "艺术家:", 48, 64);
  Edit3 = MakeEdit(this, 104, 56, 65, true);
  Label2 = MakeLabel(this, "时间:", 192, 64);
  Edit2 = MakeEdit(this, 225, 59, 65, false);
  Label4 = MakeLabel(this, "专辑", 64, 88);
  Edit4 = MakeEdit(this, 104, 85, 121, true);
  Label5 = MakeLabel(this, "曲目", 247, 90);
  Edit5 = MakeEdit(this, 280, 86, 41, true);
  Label12 = MakeLabel(this, "比特率", 56, 120);
  Edit6 = MakeEdit(this, 104, 112, 49, false);
  Label13 = MakeLabel(this, "采样率", 160, 120);
  Edit7 = MakeEdit(this, 208, 112, 81, false);
  Label14 = MakeLabel(this, "声道", 64, 144);
  Edit8 = MakeEdit(this, 104, 140, 65, false);
  Label7 = MakeLabel(this, "文件名", 48, 176);
  Edit9 = MakeEdit(this, 104, 168, 257, false);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 200, 401, 9);

  Button1 = MakeButton(this, "修改", 168, 216, 113, 33);
  Button3 = MakeButton(this, "取消", 288, 216, 105, 33);
  Button3->setDefault(true);

  // One step per track; the thumb says nothing about a page.
  ScrollBar1 = new QScrollBar(Qt::Vertical, this);
  ScrollBar1->setGeometry(368, 16, 17, 177);
  ScrollBar1->setRange(0, 0);
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(1);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  // Every user action on the bar (arrow, page, thumb drag, keys) loads the
  // track at the bar's new position, also when that position did not change.
  connect(ScrollBar1, &QScrollBar::actionTriggered, this,
          [this](int) { ScrollBar1Scroll(ScrollBar1->sliderPosition()); });
  Button1->setEnabled(false);
}

int TFrm_TrackMeta::ShowFor(TFileDragListView* sourceList) {
  SourceListView = sourceList;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  return exec();
}

void TFrm_TrackMeta::LoadTrack(const std::string& path) {
  const TagReadResult result = editor_.Load(path);
  Button1->setEnabled(editor_.HasTrack());
  if (result.status == TagReadStatus::kError) {
    // The boxes keep the track shown before; "修改" stays off until a track
    // loads again, so they are never written anywhere.
    ReportLoadError(result.error);
    return;
  }
  ShowTrack(result.info);
}

void TFrm_TrackMeta::ShowTrack(const TrackInfo& info) {
  shown_ = info;
  Edit1->setText(FromAnsi(info.title));
  Edit2->setText(QString::number(info.duration));
  Edit3->setText(FromAnsi(info.artist));
  Edit4->setText(FromAnsi(info.album));
  Edit5->setText(FromAnsi(info.track));
  Edit6->setText(QString::number(info.bitRate));
  Edit7->setText(QString::number(info.sampleRate));
  Edit8->setText(QString::number(info.channels));
  Edit9->setText(FromAnsi(info.path));
}

void TFrm_TrackMeta::FormShow() {
  const TrackModel* model = SourceListView.isNull() ? nullptr : SourceListView->Model();
  if (model == nullptr) return;
  const int index = SourceListView->SelectedRow();
  if (index < 0) return;
  LoadTrack(model->Row(index).path);
  // Range and position are set without reloading anything.
  ScrollBar1->setRange(0, model->RowCount() - 1);
  ScrollBar1->setValue(index);
}

void TFrm_TrackMeta::FormHide() {
  SourceListView = nullptr;
  editor_.Forget();
  Button1->setEnabled(false);
}

void TFrm_TrackMeta::ScrollBar1Scroll(int position) {
  const TrackModel* model = SourceListView.isNull() ? nullptr : SourceListView->Model();
  if (model == nullptr || position < 0 || position >= model->RowCount()) return;
  SourceListView->SelectRow(position);
  LoadTrack(model->Row(position).path);
}

void TFrm_TrackMeta::Button1Click() {
  if (!editor_.HasTrack()) return;
  const TrackTags tags{
      TypedAnsi(Edit1->text(), shown_.title),
      TypedAnsi(Edit3->text(), shown_.artist),
      TypedAnsi(Edit4->text(), shown_.album),
      TypedAnsi(Edit5->text(), shown_.track),
  };
  const SaveResult result = editor_.Save(tags);
  if (!result.Saved()) {
    ReportSaveFailure(result);
    return;
  }
  if (TrackModel* model = SourceListView.isNull() ? nullptr : SourceListView->Model()) {
    const int row = RowShowing(*SourceListView, *model, editor_.TrackPath());
    if (row >= 0) model->SetTags(row, tags.title, tags.album, tags.artist);
  }
  accept();
}

void TFrm_TrackMeta::ReportLoadError(const std::string& errorAnsi) {
  // Shown once the current event is over, so that an error met while the
  // dialog is being shown appears above the dialog.
  const QString text = FromAnsi(errorAnsi);
  QMetaObject::invokeMethod(
      this, [this, text] { gui::ShowError(this, QApplication::applicationName(), text); }, Qt::QueuedConnection);
}

void TFrm_TrackMeta::ReportSaveFailure(const SaveResult& result) {
  QString text = QString::fromUtf8("修改没有写入文件：\n") + FromAnsi(editor_.TrackPath());
  if (!result.error.empty()) text += QStringLiteral("\n\n") + FromAnsi(result.error);
  if (result.status == SaveStatus::kOutsidePlayer)
    text += QStringLiteral("\n\n该文件是指向播放器以外位置的链接。");
  gui::ShowNotice(this, QString::fromUtf8("注意"), text);
}

void TFrm_TrackMeta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFrm_TrackMeta::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

}  // namespace decklist

#include "moc_Unit_TrackMeta.cpp"
