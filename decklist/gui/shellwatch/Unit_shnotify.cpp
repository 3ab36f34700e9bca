// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shellwatch/Unit_shnotify.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/text/QtAnsi.h"
#include "gui/common/EditText.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

namespace {

using shellnotify::ShellReport;

QFont LabelFont() {
  QFont font(QStringLiteral("SimSun"));
  font.setPixelSize(13);
  return font;
}

}  // namespace

TFrm_shnotify::TFrm_shnotify(PlayerSession& session, CopyPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      prompts_(prompts) {
  setWindowTitle(QCoreApplication::translate("Decklist", "添加列表"));
  gui::GiveProgramIcon(*this);
  setFixedSize(346, 251);
  setModal(false);

  fileCaption_ = new QLabel(QCoreApplication::translate("Decklist", "将文件"), this);
  fileCaption_->setObjectName(QStringLiteral("Label1"));
  fileCaption_->setFont(LabelFont());
  fileCaption_->move(24, 24);
  offeredEdit_ = new QLineEdit(this);
  offeredEdit_->setObjectName(QStringLiteral("Edit1"));
  offeredEdit_->setGeometry(24, 43, 297, 21);
  offeredEdit_->setEnabled(false);
  listsCaption_ = new QLabel(QCoreApplication::translate("Decklist", "添加到"), this);
  listsCaption_->setObjectName(QStringLiteral("Label2"));
  listsCaption_->setFont(LabelFont());
  listsCaption_->move(24, 72);
  listsBox_ = new QListWidget(this);
  listsBox_->setObjectName(QStringLiteral("ListBox1"));
  listsBox_->setGeometry(32, 96, 161, 121);
  okButton_ = new QPushButton(QCoreApplication::translate("Decklist", "确定"), this);
  okButton_->setObjectName(QStringLiteral("Button1"));
  okButton_->setGeometry(208, 104, 105, 49);
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QCoreApplication::translate("Decklist", "取消"), this);
  cancelButton_->setObjectName(QStringLiteral("Button2"));
  cancelButton_->setGeometry(208, 168, 105, 49);

  connect(okButton_, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Esc hides the dialog like "取消".
  connect(this, &QDialog::rejected, this, [this] { Button2Click(); });
  connect(&session.Watch(), &ShellWatch::applied, this,
          [this](const ShellChangeHandler::Outcome& outcome) { ShowOutcome(outcome); });

  FormCreate();
}

TFrm_shnotify::~TFrm_shnotify() = default;

void TFrm_shnotify::FormCreate() { RegisterShellWatch(); }

bool TFrm_shnotify::RegisterShellWatch() { return session_.Watch().Start(); }

bool TFrm_shnotify::UnregisterShellWatch() { return session_.Watch().Stop(); }

std::optional<ShellChangeHandler::TrackRowRef> TFrm_shnotify::FindTrackRow(const AnsiPath& path) const {
  return session_.Watch().Handler().FindTrackRow(path);
}

void TFrm_shnotify::WMShellNotify(long event, const std::string& oldPath, const std::string& newPath) {
  session_.Watch().Apply({ShellReport{event, oldPath, newPath, {}}});
}

// What the session's watch did: the user hears of changes it lost and of
// renames the lists could not follow, and is offered a new file.
void TFrm_shnotify::ShowOutcome(const ShellChangeHandler::Outcome& outcome) {
  if (outcome.changesLost) TellChangesLost();
  if (!outcome.unfollowed.empty()) TellUnfollowed(outcome.unfollowed);
  if (outcome.offer) Offer(*outcome.offer);
}

void TFrm_shnotify::Offer(const AnsiPath& path) {
  if (offersEnded_) return;
  offeredPath_ = path;
  gui::SetEditText(*offeredEdit_, FromAnsi(path));
  FillAll();
  if (isVisible()) {
    raise();  // keeps its place, shows the new file
    return;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
}

// The watch missed changes: the user is told, and no row is touched on a guess.
// The box waits for the event loop so that it never opens inside the watch's
// own reading, and one box covers every loss until it is closed.
void TFrm_shnotify::TellChangesLost() {
  if (lostNoticePending_) return;
  lostNoticePending_ = true;
  QTimer::singleShot(0, this, [this] {
    const QPointer<TFrm_shnotify> self(this);
    gui::ShowNotice(nullptr, QCoreApplication::translate("Decklist", "注意"),
                    QCoreApplication::translate("Decklist", "播放器上的部分文件变动未能跟踪，请检查播放列表。"));
    if (self) lostNoticePending_ = false;
  });
}

// Files renamed to names the player's playlists cannot hold: their rows keep
// the old path, and the user learns which files and why, once per batch.
void TFrm_shnotify::TellUnfollowed(const std::vector<UnfollowedRename>& renames) {
  QStringList lines;
  for (const UnfollowedRename& rename : renames)
    lines << QCoreApplication::translate("Decklist", "%1 → %2")
                 .arg(FromAnsi(rename.oldPath), QString::fromStdString(rename.newShownPath));
  const QString text = QCoreApplication::translate(
                           "Decklist", "以下文件的新名称含有播放列表无法保存的字符，列表中仍保留原来的名称：\n") +
                       lines.join(QLatin1Char('\n'));
  QTimer::singleShot(0, this,
                     [text] { gui::ShowNotice(nullptr, QCoreApplication::translate("Decklist", "注意"), text); });
}

void TFrm_shnotify::FillAll() {
  listsBox_->clear();
  listedNames_ = Handler().ListNames();
  for (const std::string& name : listedNames_) listsBox_->addItem(FromAnsi(name));
  if (listsBox_->count() > 0) listsBox_->setCurrentRow(0);
}

void TFrm_shnotify::Button1Click() {
  const int picked = listsBox_->currentRow();
  hide();
  if (picked < 0 || picked >= static_cast<int>(listedNames_.size())) return;
  const AddFileResult result = Handler().AddToList(picked, listedNames_[static_cast<size_t>(picked)], offeredPath_, prompts_);
  if (result.status == AddFileStatus::kCopyFailed && result.copy.status == CopyStatus::kFailed)
    gui::ShowCopyFailure(nullptr, FromAnsi(offeredPath_), result.copy);
}

void TFrm_shnotify::Button2Click() { hide(); }

// The close box is how the user turns the offers off for the rest of the
// run. The watch itself goes on: renames and deletions on the player still
// reach the lists, which would otherwise go on naming files that are gone.
void TFrm_shnotify::FormClose() {
  offersEnded_ = true;
  Button2Click();
}

void TFrm_shnotify::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

}  // namespace decklist::gui
