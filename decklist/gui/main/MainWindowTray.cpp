// SPDX-License-Identifier: GPL-3.0-or-later
// Life in the notification area: showing and hiding the window, the about
// box, the exit command, balloons and the player being plugged in or out.
#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QTimer>

#include "core/settings/DesktopSettings.h"
#include "gui/common/Notice.h"
#include "gui/dialogs/Unit_About.h"
#include "gui/main/Unit_Main.h"
#include "gui/send/BatchesAtExit.h"
#include "infra/device/DeviceWatcher.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

constexpr int kBalloonMs = 15000;

}  // namespace

void Tfrm_Main::CoolTrayIcon1Click() { N6Click(); }

void Tfrm_Main::N6Click() {
  if (session_.PlayerDrive().empty()) {
    ShowNoPlayerNotice();
    return;
  }
  LoadListsAndShow();
}

void Tfrm_Main::LoadListsAndShow() {
  showNormal();
  raise();
  activateWindow();
  session_.EnsureListsLoaded();  // the lists of a player that arrived meanwhile
}

void Tfrm_Main::N8Click() {
  if (aboutBox_ == nullptr) return;
  aboutBox_->show();
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

void Tfrm_Main::X1Click() {
  if (gui::StoppingBatches(*this)) return;  // the exit is under way
  // A batch still sending music is stopped on the way out, and the user
  // decides whether that is what they want; the window closes once the
  // batches have wound down.
  if (gui::BatchesRunning(*this)) {
    const bool stop = gui::AskYesNo(isVisible() ? this : nullptr, tr("退出"),
                                    tr("正在向播放器传送音乐。退出将停止传送：已完成的音乐保留在列表中，未完成的不会留"
                                       "在播放器上。\n确定要退出吗？"));
    if (!stop) return;
    gui::StopBatchesThen(*this, [this] {
      exitRequested_ = true;
      close();
    });
    return;
  }
  exitRequested_ = true;
  close();
}

bool Tfrm_Main::HasTray() const { return trayIcon_->isVisible(); }

bool Tfrm_Main::CloseQuits() const {
  return !HasTray() || settings::CloseActionSetting() == settings::CloseAction::kQuit;
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
  // Without a notification area nothing could bring a hidden window back,
  // so closing it ends the program (or as the settings say).
  if (!exitRequested_ && CloseQuits()) {
    // As the exit command: a running batch is asked about and wound down
    // first, and the window closes once it may (a close of its own, later).
    if (gui::BatchesRunning(*this) || gui::StoppingBatches(*this)) {
      event->ignore();
      QTimer::singleShot(0, this, [this] { X1Click(); });
      return;
    }
    exitRequested_ = true;
  }
  if (session_.ListsLoaded()) SaveActiveList();
  if (exitRequested_) {
    event->accept();
    emit formClosed();
    return;
  }
  // Closing only puts the window away; the program lives on in the tray.
  event->ignore();
  hide();
}

void Tfrm_Main::WMDeviceChange(unsigned eventCode) { session_.DeviceChanged(eventCode); }

void Tfrm_Main::ShowBalloon(const QString& text) {
  lastBalloon_ = text;
  if (trayIcon_->isVisible()) trayIcon_->showMessage(tr("提示："), text, QSystemTrayIcon::Information, kBalloonMs);
}

void Tfrm_Main::ShowNoPlayerNotice() {
  gui::ShowNotice(isVisible() ? this : nullptr, tr("注意"), tr("请连接好您的Korvex Tunelet设备！"));
}

}  // namespace decklist::gui
