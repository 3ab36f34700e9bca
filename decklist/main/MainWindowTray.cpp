// Life in the notification area: showing and hiding the window, the about
// box, the exit command, balloons and the player being plugged in or out.
#include <QCloseEvent>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include "DeviceWatcher.h"
#include "PlayerDrive.h"
#include "Unit_About.h"
#include "Unit_Main.h"
#include "trackmeta/TrackMeta.h"

namespace decklist {
namespace {

constexpr int kBalloonMs = 15000;

QString ConnectedBalloon() { return QStringLiteral("Korvex Tunelet成功连接！"); }

}  // namespace

void Tfrm_Main::CoolTrayIcon1Click() { N6Click(); }

void Tfrm_Main::N6Click() {
  if (Lists.PlayerDrive.empty()) {
    ShowNoPlayerNotice();
    return;
  }
  show();
  raise();
  activateWindow();
  if (ListsLoaded) return;
  Lists.SetPlayerDrive(Lists.PlayerDrive);  // the playlist folder of the player found on arrival
  LoadAllLists(Lists.ListFolder);
  ListsLoaded = true;
}

void Tfrm_Main::N8Click() {
  if (aboutBox_ == nullptr) return;
  aboutBox_->show();
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

void Tfrm_Main::X1Click() {
  ExitRequested = true;
  close();
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
  if (ExitRequested) {
    if (ListsLoaded) SaveActiveList();
    event->accept();
    FormClose();
    return;
  }
  // Closing only puts the window away; the program lives on in the tray.
  hide();
  if (ListsLoaded) SaveActiveList();
  event->ignore();
}

void Tfrm_Main::FormClose() {
  Lists.ListInfos.clear();
  if (!libraryReleased_) DllEnterPoint(kDllProcessDetach);
  libraryReleased_ = true;
  emit formClosed();
}

void Tfrm_Main::WMDeviceChange(unsigned eventCode) {
  if (eventCode == kDbtDeviceArrival) {
    // The lists are loaded when the user next shows the window.
    Lists.PlayerDrive = FindPlayerDrive();
    if (!Lists.PlayerDrive.empty()) ShowBalloon(ConnectedBalloon());
  } else if (eventCode == kDbtDeviceRemoveComplete) {
    if (FindPlayerDrive() != Lists.PlayerDrive) {
      CloseAllLists();  // unsaved changes go with the player
      ListsLoaded = false;
      ShowBalloon(QStringLiteral("您的Tunelet已从机器上拔出！"));
    }
    // Another device may have gone while a player stays: the mark of loaded
    // lists keeps saying whether the tabs hold that player's lists.
    Lists.PlayerDrive = FindPlayerDrive();
    if (!Lists.PlayerDrive.empty()) ShowBalloon(ConnectedBalloon());
  } else {
    return;
  }
  emit devicesChanged();
}

void Tfrm_Main::ShowBalloon(const QString& text) {
  lastBalloon_ = text;
  if (CoolTrayIcon1->isVisible())
    CoolTrayIcon1->showMessage(QStringLiteral("提示："), text, QSystemTrayIcon::Information, kBalloonMs);
}

void Tfrm_Main::ShowNotice(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
}

void Tfrm_Main::ShowNoPlayerNotice() {
  ShowNotice(QStringLiteral("请连接好您的Korvex Tunelet设备！"), QStringLiteral("注意"));
}

}  // namespace decklist
