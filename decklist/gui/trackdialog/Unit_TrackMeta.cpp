// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "gui/common/EditText.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "gui/common/RowSelection.h"
#include "gui/common/WriteFailureText.h"
#include "gui/trackdialog/TypedText.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Sized so that the Chinese captions fit the fixed boxes and labels.
constexpr int kFontPixels = 12;
constexpr int kEditHeight = 21;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A box that is not editable is disabled, so it takes neither focus nor typing.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, bool editable) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, kEditHeight);
  edit->setEnabled(editable);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, width, height);
  return button;
}

}  // namespace

TFrm_TrackMeta::TFrm_TrackMeta(PlayerSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      editor_(session.Tags()) {
  // Modal to the main window only: the add-to-list dialog stays usable.
  setWindowModality(Qt::WindowModal);
  setWindowTitle(tr("查看音乐文件信息"));
  gui::GiveProgramIcon(*this);
  // Set before the controls are made: they inherit this font, and MakeLabel's adjustSize measures
  // each caption with it.
  QFont dialogFont = font();
  dialogFont.setPixelSize(kFontPixels);
  setFont(dialogFont);
  setFixedSize(415, 265);

  titleLabel_ = MakeLabel(this, "Label1", tr("歌曲标题:"), 40, 40);
  titleEdit_ = MakeEdit(this, "Edit1", 104, 32, 121, true);
  artistLabel_ = MakeLabel(this, "Label3", tr("艺术家:"), 48, 64);
  artistEdit_ = MakeEdit(this, "Edit3", 104, 56, 65, true);
  durationLabel_ = MakeLabel(this, "Label2", tr("时间:"), 192, 64);
  durationEdit_ = MakeEdit(this, "Edit2", 225, 59, 65, false);
  albumLabel_ = MakeLabel(this, "Label4", tr("专辑"), 64, 88);
  albumEdit_ = MakeEdit(this, "Edit4", 104, 85, 121, true);
  trackNumberLabel_ = MakeLabel(this, "Label5", tr("曲目"), 247, 90);
  trackNumberEdit_ = MakeEdit(this, "Edit5", 280, 86, 41, true);
  bitRateLabel_ = MakeLabel(this, "Label12", tr("比特率"), 56, 120);
  bitRateEdit_ = MakeEdit(this, "Edit6", 104, 112, 49, false);
  sampleRateLabel_ = MakeLabel(this, "Label13", tr("采样率"), 160, 120);
  sampleRateEdit_ = MakeEdit(this, "Edit7", 208, 112, 81, false);
  channelsLabel_ = MakeLabel(this, "Label14", tr("声道"), 64, 144);
  channelsEdit_ = MakeEdit(this, "Edit8", 104, 140, 65, false);
  pathLabel_ = MakeLabel(this, "Label7", tr("文件名"), 48, 176);
  pathEdit_ = MakeEdit(this, "Edit9", 104, 168, 257, false);

  buttonRule_ = new QFrame(this);
  buttonRule_->setObjectName(QStringLiteral("Bevel1"));
  buttonRule_->setFrameShape(QFrame::HLine);
  buttonRule_->setFrameShadow(QFrame::Sunken);
  buttonRule_->setGeometry(8, 200, 401, 9);

  saveButton_ = MakeButton(this, "Button1", tr("修改"), 168, 216, 113, 33);
  cancelButton_ = MakeButton(this, "Button3", tr("取消"), 288, 216, 105, 33);
  // Return pressed in an edit box therefore closes the dialog without saving.
  cancelButton_->setDefault(true);

  // One step per track; the thumb says nothing about a page.
  trackScrollBar_ = new QScrollBar(Qt::Vertical, this);
  trackScrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
  trackScrollBar_->setGeometry(368, 16, 17, 177);
  // Holds a single position until FormShow knows the number of rows.
  trackScrollBar_->setRange(0, 0);
  trackScrollBar_->setSingleStep(1);
  trackScrollBar_->setPageStep(1);

  connect(saveButton_, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  // Every user action on the bar (arrow, page, thumb drag, keys) loads the
  // track at the bar's new position, also when that position did not change.
  connect(trackScrollBar_, &QScrollBar::actionTriggered, this,
          [this](int) { ScrollBar1Scroll(trackScrollBar_->sliderPosition()); });
  // No track is loaded yet; LoadTrack turns the button on.
  saveButton_->setEnabled(false);
}

// The source has to be set before exec, because showing the dialog runs showEvent and FormShow,
// which load the selected row. The call returns once the dialog is closed.
int TFrm_TrackMeta::ShowFor(ListId list, QItemSelectionModel* rows) {
  SetSource(list, rows);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The dialog's own centre is subtracted to get its top left corner. On a free area of 1920 by
    // 1080 at the origin the centres are (959, 539) and (207, 132), so the dialog goes to (752,
    // 407).
    move(screen->availableGeometry().center() - rect().center());
  }
  return exec();
}

void TFrm_TrackMeta::SetSource(ListId list, QItemSelectionModel* rows) {
  list_ = list;
  rows_ = rows;
}

// The guarded selection pointer is tested first, so the session is not asked for a list whose view
// has gone. Callers ask again on each event and must handle null.
const TrackModel* TFrm_TrackMeta::SourceModel() const { return rows_.isNull() ? nullptr : session_.Model(list_); }

void TFrm_TrackMeta::LoadTrack(const AnsiPath& path) {
  const TagReadResult result = editor_.Load(path);
  // Done ahead of the error branch, so that the button follows the editor's state after a failed
  // load too.
  saveButton_->setEnabled(editor_.HasTrack());
  if (result.status == TagReadStatus::kError) {
    // The boxes keep the track shown before; "修改" stays off until a track
    // loads again, so they are never written anywhere.
    ReportLoadError(result.error);
    return;
  }
  ShowTrack(result.info);
}

void TFrm_TrackMeta::ShowTrack(const TrackInfo& info) {
  // Button1Click later compares each editable box with these bytes through TypedAnsi, so they must
  // be replaced together with the boxes.
  shown_ = info;
  gui::SetEditText(*titleEdit_, FromAnsi(info.title));
  gui::SetEditText(*durationEdit_, QString::fromStdString(DurationText(info.duration)));
  gui::SetEditText(*artistEdit_, FromAnsi(info.artist));
  gui::SetEditText(*albumEdit_, FromAnsi(info.album));
  gui::SetEditText(*trackNumberEdit_, FromAnsi(info.track));
  gui::SetEditText(*bitRateEdit_, QString::number(info.bitRate));
  gui::SetEditText(*sampleRateEdit_, QString::number(info.sampleRate));
  gui::SetEditText(*channelsEdit_, QString::number(info.channels));
  gui::SetEditText(*pathEdit_, FromAnsi(info.path));
}

// Runs from showEvent. Without a source or a selected row it returns early and leaves the boxes
// and the bar as they were.
void TFrm_TrackMeta::FormShow() {
  const TrackModel* model = SourceModel();
  if (model == nullptr) return;
  const int index = gui::SelectedRow(rows_);
  if (index < 0) return;
  LoadTrack(model->Row(index).path);
  // Range and position are set without reloading anything.
  trackScrollBar_->setRange(0, model->RowCount() - 1);
  // setValue does not emit actionTriggered, the one signal connected to the bar, so
  // ScrollBar1Scroll is not called. With three rows the range is 0 to 2.
  trackScrollBar_->setValue(index);
}

// Each showing needs a new SetSource before it, since the source is cleared here.
void TFrm_TrackMeta::FormHide() {
  rows_ = nullptr;
  editor_.Forget();
  saveButton_->setEnabled(false);
}

// The bar emits actionTriggered when its slider position is new but its value is still the old
// one, which is why the connection passes sliderPosition. The position is checked against the
// current row count, as the bar's range dates from FormShow: with three rows, 3 is ignored.
void TFrm_TrackMeta::ScrollBar1Scroll(int position) {
  const TrackModel* model = SourceModel();
  if (model == nullptr || position < 0 || position >= model->RowCount()) return;
  // The selection moves along with the loaded track because Button1Click updates whichever row is
  // selected.
  gui::SelectRow(rows_, position);
  LoadTrack(model->Row(position).path);
}

void TFrm_TrackMeta::Button1Click() {
  // Needed besides the disabled button, as this public method can also be called directly.
  if (!editor_.HasTrack()) return;
  // The values are positional: title, artist, album, track number. This order must match the
  // members of TrackTags.
  const TrackTags tags{
      TypedAnsi(titleEdit_->text(), shown_.title),
      TypedAnsi(artistEdit_->text(), shown_.artist),
      TypedAnsi(albumEdit_->text(), shown_.album),
      TypedAnsi(trackNumberEdit_->text(), shown_.track),
  };
  const SaveResult result = editor_.Save(tags);
  // A failed save returns before accept, so the dialog stays open with the typed texts and the row
  // is not touched.
  if (!result.Saved()) {
    ReportSaveFailure(result);
    return;
  }
  // The file is already written here; if the list has gone, just the row update is skipped. This
  // call takes the album before the artist, unlike TrackTags.
  if (SourceModel() != nullptr)
    session_.ShowSavedTags(list_, gui::SelectedRow(rows_), editor_.TrackPath(), tags.title, tags.album, tags.artist);
  // Must come last: closing hides the dialog, and FormHide then clears the selection and the
  // editor's track, which the row update reads.
  accept();
}

void TFrm_TrackMeta::ReportLoadError(const std::string& errorAnsi) {
  // Shown once the current event is over, so that an error met while the
  // dialog is being shown appears above the dialog.
  const QString text = FromAnsi(errorAnsi);
  // The text is captured by value because errorAnsi belongs to the caller's result, which is gone
  // when the queued call runs. With the dialog as context, the call is dropped if the dialog is
  // destroyed first.
  QMetaObject::invokeMethod(
      this, [this, text] { gui::ShowError(this, QApplication::applicationName(), text); }, Qt::QueuedConnection);
}

// The cause of a failed save in the words of the program's other failed
// writes; the library's own text where it names no cause the program knows.
QString TFrm_TrackMeta::SaveFailureCause(const SaveResult& result) const {
  switch (result.cause) {
    case SaveCause::kWriteFailed:
      if (result.writeFailure != platform::WriteFailure::Other) return gui::WriteFailureText(result.writeFailure, 0);
      break;
    case SaveCause::kChanged:
      return tr("文件在读取之后被改动或替换了。");
    case SaveCause::kTooLong:
      return tr("有一项文字太长，文件里放不下。");
    case SaveCause::kUnknown:
      break;
  }
  // Reached for kUnknown and for a write failure of kind Other. If this text is empty,
  // ReportSaveFailure leaves the cause out.
  return FromAnsi(result.error);
}

// Builds the notice in up to three parts: the file's path, the cause after a blank line, and a
// remark on the link when the status is kOutsidePlayer.
void TFrm_TrackMeta::ReportSaveFailure(const SaveResult& result) {
  QString text = tr("修改没有写入文件：\n") + FromAnsi(editor_.TrackPath());
  if (const QString cause = SaveFailureCause(result); !cause.isEmpty()) text += QStringLiteral("\n\n") + cause;
  if (result.status == SaveStatus::kOutsidePlayer) text += tr("\n\n该文件是指向播放器以外位置的链接。");
  gui::ShowNotice(this, tr("注意"), text);
}

void TFrm_TrackMeta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Reloading then would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TFrm_TrackMeta::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Likewise, a window hidden by the window system is still in use and must keep its source and
  // loaded track.
  if (!event->spontaneous()) FormHide();
}

}  // namespace decklist::gui

#include "moc_Unit_TrackMeta.cpp"
