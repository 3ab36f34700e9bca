// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in the desktop: the settings window and safe
// removal of the player.
#include <QApplication>

#include "core/eject/SafeRemoval.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "gui/glance/CapacityBar.h"
#include "gui/main/Unit_Main.h"
#include "gui/settings/SettingsWindow.h"
#include "infra/device/UDisks2.h"
#include "platform/DriveTable.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Brings up the settings window, runs the removal of the player and finds the name to show for it.
// EjectClick waits for EjectPlayer to finish, then turns its status into one notice, by way of
// ShowEjectNotice or ShowNoPlayerNotice. PlayerName keeps its last answer together with the drive
// it belongs to, so the device is asked again only when the session's drive changes.
void Tfrm_Main::SettingsClick() {
  if (settingsWindow_ == nullptr) return;
  settingsWindow_->Load();
  settingsWindow_->show();
  settingsWindow_->raise();
  settingsWindow_->activateWindow();
}

void Tfrm_Main::ShowEjectNotice(const QString& text) {
  lastEjectNotice_ = text;
  // Removal can also start from the tray menu while the window is hidden; the notice then gets no
  // parent.
  gui::ShowNotice(isVisible() ? this : nullptr, tr("安全移除播放器"), text);
}

void Tfrm_Main::EjectClick() {
  if (session_.PlayerDrive().empty()) {
    ShowNoPlayerNotice();
    return;
  }
  // EjectPlayer blocks the GUI thread. Override cursors stack, so this one is taken off again
  // before a notice opens.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const EjectResult result = EjectPlayer(session_);
  QApplication::restoreOverrideCursor();
  const QString detail = QString::fromStdString(result.detail);
  switch (result.status) {
    case EjectStatus::kReady:
      ShowEjectNotice(result.poweredOff ? tr("所有列表已保存，现在可以拔出播放器了。")
                                        : tr("所有列表已保存，播放器已卸载，现在可以拔出了。"));
      break;
    case EjectStatus::kBusy:
      ShowEjectNotice(tr("播放器正被其他程序使用，暂时不能移除。请关闭该程序后再试。\n%1").arg(detail));
      break;
    case EjectStatus::kNoUDisks:
      ShowEjectNotice(tr("系统中没有 UDisks2 服务，无法安全移除播放器。什么也没有做。"));
      break;
    case EjectStatus::kNotRemovable:
      ShowEjectNotice(tr("播放器不是可移除的磁盘卷，无法安全移除。什么也没有做。"));
      break;
    case EjectStatus::kListsNotSaved: {
      QStringList names;
      // List names are held as ANSI bytes, unlike the detail text, and need their own conversion.
      for (const std::string& name : result.unsavedLists) names << FromAnsi(name);
      ShowEjectNotice(tr("以下列表无法保存，播放器没有移除：\n%1").arg(names.join(QStringLiteral("\n"))));
      break;
    }
    case EjectStatus::kFlushFailed:
    case EjectStatus::kFailed:
      ShowEjectNotice(tr("播放器无法移除，仍保持连接。\n%1").arg(detail));
      break;
    case EjectStatus::kNoPlayer:
      ShowNoPlayerNotice();
      break;
  }
}

QString Tfrm_Main::PlayerName() {
  const std::string& drive = session_.PlayerDrive();
  // A failed lookup is remembered too: the name stays empty until the drive changes.
  if (drive != playerNameDrive_) {
    playerNameDrive_ = drive;
    playerName_.clear();
    // Only a two-character drive such as "E:" is looked up, by its first character; an empty one
    // gives no root and so an empty name.
    const auto root = drive.size() == 2 ? platform::DriveTable::Instance().RootOf(drive[0]) : std::nullopt;
    if (root)
      if (const auto identity = udisks::UDisks2::IdentityOf(root->string()))
        playerName_ = QString::fromStdString(identity->Text());
  }
  return playerName_;
}

}  // namespace decklist::gui
