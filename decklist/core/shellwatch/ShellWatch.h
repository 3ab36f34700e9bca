// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The change watch over the player's drive, owned by the session: it reads
// the file-system reports about the player's drive only and carries them
// into the lists through the shell-change rules; windows learn what
// happened from `applied` (a new file to offer, changes lost, renames the
// lists could not follow).
#include <QObject>
#include <vector>

#include "core/shellwatch/ShellChangeHandler.h"
#include "infra/shellnotify/ShellReport.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class ShellWatch : public QObject {
  Q_OBJECT
 public:
  explicit ShellWatch(PlayerSession& session);
  ~ShellWatch() override;

  // Starts the watch; false when one runs already or none could be started.
  bool Start();
  // Ends the watch; false when none ran.
  bool Stop();
  // The watch's registration, 0 while none runs.
  unsigned long Handle() const { return handle_; }

  // Carries reports into the lists, in order, as the watch hands them over.
  ShellChangeHandler::Outcome Apply(const std::vector<shellnotify::ShellReport>& reports);
  // The rules the reports go through; others may observe them.
  ShellChangeHandler& Handler() { return handler_; }

 signals:
  void applied(const decklist::core::ShellChangeHandler::Outcome& outcome);

 private:
  ShellChangeHandler handler_;
  unsigned long handle_ = 0;
};

}  // namespace decklist::core
