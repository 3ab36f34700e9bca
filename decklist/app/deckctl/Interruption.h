// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl-C (SIGINT), SIGTERM or the terminal going away (SIGHUP) while a
// batch runs: instead of ending the process in the middle of a write, the
// batch is stopped as its Cancel stops it (nothing half-written is left;
// what was sent stays listed and is saved), and the command then exits as
// the shell reports a process that signal ended: 128 + its number (130 for
// Ctrl-C). A second signal ends the process at once with that status.
#include <QTimer>
#include <csignal>
#include <functional>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

constexpr int ExitStatusOfSignal(int signal) { return 128 + signal; }

class InterruptWatch {
 public:
  // `cancel` runs once, on the event loop's thread, after the first signal.
  explicit InterruptWatch(std::function<void()> cancel);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // A signal came since the watch began.
  static bool Requested();
  // That signal's number; 0 when none came.
  static int Signal();

 private:
  std::function<void()> cancel_;
  bool cancelled_ = false;
  QTimer poll_;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
  struct sigaction previousHangup_ {};
};

}  // namespace decklist::app::deckctl
