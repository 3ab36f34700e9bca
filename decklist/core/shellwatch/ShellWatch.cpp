// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shellwatch/ShellWatch.h"

#include "infra/shellnotify/ShellNotify.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

ShellWatch::ShellWatch(PlayerSession& session) : handler_(session) {
  // The watch follows the player's drive as devices come and go.
  connect(&session, &PlayerSession::devicesChanged, this, [this] {
    if (handle_ != 0) shellnotify::ShChangeNotifyRescanDrives();
  });
}

ShellWatch::~ShellWatch() { Stop(); }

bool ShellWatch::Start() {
  if (handle_ != 0) return false;
  // Only the player's drive is watched: reports about any other are ignored
  // anyway, and a move between it and another drive still comes out as a
  // deletion or creation on the player.
  const auto onPlayer = [this](char letter) {
    const std::string drive = handler_.PlayerDrive();
    return drive.size() == 2 && platform::UpperAscii(drive[0]) == letter;
  };
  handle_ = shellnotify::ShChangeNotifyRegister(
      [this](const std::vector<shellnotify::ShellReport>& reports) { Apply(reports); }, onPlayer);
  return handle_ != 0;
}

bool ShellWatch::Stop() {
  if (handle_ == 0) return false;
  if (!shellnotify::ShChangeNotifyDeregister(handle_)) return false;
  handle_ = 0;
  return true;
}

// The rows follow every report in order and each changed list is written
// once at the end.
ShellChangeHandler::Outcome ShellWatch::Apply(const std::vector<shellnotify::ShellReport>& reports) {
  ShellChangeHandler::Outcome outcome = handler_.ApplyReports(reports);
  emit applied(outcome);
  return outcome;
}

}  // namespace decklist::core
