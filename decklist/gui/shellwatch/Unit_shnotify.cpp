#include "gui/shellwatch/Unit_shnotify.h"

#include <QCloseEvent>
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
#include "gui/common/Notice.h"
#include "gui/common/ShellCopyPrompts.h"
#include "infra/shellnotify/ShellNotify.h"
#include "platform/AsciiText.h"

namespace decklist {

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
      handler_(session),
      prompts_(prompts) {
  setWindowTitle(QStringLiteral("添加列表"));
  setFixedSize(346, 251);
  setModal(false);

  Label1 = new QLabel(QStringLiteral("将文件"), this);
  Label1->setFont(LabelFont());
  Label1->move(24, 24);
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(24, 43, 297, 21);
  Edit1->setEnabled(false);
  Label2 = new QLabel(QStringLiteral("添加到"), this);
  Label2->setFont(LabelFont());
  Label2->move(24, 72);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(32, 96, 161, 121);
  Button1 = new QPushButton(QStringLiteral("确定"), this);
  Button1->setGeometry(208, 104, 105, 49);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("取消"), this);
  Button2->setGeometry(208, 168, 105, 49);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Esc hides the dialog like "取消".
  connect(this, &QDialog::rejected, this, [this] { Button2Click(); });

  FormCreate();
}

TFrm_shnotify::~TFrm_shnotify() { UnregisterShellWatch(); }

void TFrm_shnotify::FormCreate() {
  ShellWatchHandle = 0;
  RegisterShellWatch();
}

bool TFrm_shnotify::RegisterShellWatch() {
  if (ShellWatchHandle != 0) return false;
  // Only the player's drive is watched: reports about any other are ignored
  // anyway, and a move between it and another drive still comes out as a
  // deletion or creation on the player.
  const auto onPlayer = [this](char letter) {
    const std::string drive = handler_.PlayerDrive();
    return drive.size() == 2 && platform::UpperAscii(drive[0]) == letter;
  };
  ShellWatchHandle = shellnotify::ShChangeNotifyRegister(
      [this](const std::vector<ShellReport>& reports) { OnShellReports(reports); }, onPlayer);
  return ShellWatchHandle != 0;
}

bool TFrm_shnotify::UnregisterShellWatch() {
  if (ShellWatchHandle == 0) return false;
  if (!shellnotify::ShChangeNotifyDeregister(ShellWatchHandle)) return false;
  ShellWatchHandle = 0;
  return true;
}

std::optional<ShellChangeHandler::TrackRowRef> TFrm_shnotify::FindTrackRow(const std::string& pathAnsi) const {
  return handler_.FindTrackRow(pathAnsi);
}

void TFrm_shnotify::WMShellNotify(long event, const std::string& oldPath, const std::string& newPath) {
  OnShellReports({ShellReport{event, oldPath, newPath, {}}});
}

// The watch hands over what it read at once; the rows follow every report in
// order and each changed list is written once at the end.
void TFrm_shnotify::OnShellReports(const std::vector<ShellReport>& reports) {
  const ShellChangeHandler::Outcome outcome = handler_.ApplyReports(reports);
  if (outcome.changesLost) TellChangesLost();
  if (!outcome.unfollowed.empty()) TellUnfollowed(outcome.unfollowed);
  if (outcome.offer) Offer(*outcome.offer);
}

void TFrm_shnotify::Offer(const std::string& pathAnsi) {
  offeredPath_ = pathAnsi;
  Edit1->setText(FromAnsi(pathAnsi));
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
    gui::ShowNotice(nullptr, QStringLiteral("注意"), QStringLiteral("播放器上的部分文件变动未能跟踪，请检查播放列表。"));
    if (self) lostNoticePending_ = false;
  });
}

// Files renamed to names the player's playlists cannot hold: their rows keep
// the old path, and the user learns which files and why, once per batch.
void TFrm_shnotify::TellUnfollowed(const std::vector<UnfollowedRename>& renames) {
  QStringList lines;
  for (const UnfollowedRename& rename : renames)
    lines << QStringLiteral("%1 → %2").arg(FromAnsi(rename.oldPath), QString::fromStdString(rename.newNativePath));
  const QString text = QStringLiteral("以下文件的新名称含有播放列表无法保存的字符，列表中仍保留原来的名称：\n") +
                       lines.join(QLatin1Char('\n'));
  QTimer::singleShot(0, this, [text] { gui::ShowNotice(nullptr, QStringLiteral("注意"), text); });
}

void TFrm_shnotify::FillAll() {
  ListBox1->clear();
  listedNames_ = handler_.ListNames();
  for (const std::string& name : listedNames_) ListBox1->addItem(FromAnsi(name));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

void TFrm_shnotify::Button1Click() {
  const int picked = ListBox1->currentRow();
  hide();
  if (picked < 0 || picked >= static_cast<int>(listedNames_.size())) return;
  const AddFileResult result = handler_.AddToList(picked, listedNames_[static_cast<size_t>(picked)], offeredPath_, prompts_);
  if (result.status == AddFileStatus::kCopyFailed && result.copy.status == CopyStatus::kFailed)
    gui::ShowCopyFailure(nullptr, offeredPath_, result.copy);
}

void TFrm_shnotify::Button2Click() { hide(); }

// The close box hides the dialog like "取消"; the watch goes on, or every
// later rename and deletion on the player would go unseen.
void TFrm_shnotify::FormClose() { Button2Click(); }

void TFrm_shnotify::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

}  // namespace decklist
