// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player check (check::CheckPlayer) of a session's lists, run on a
// worker thread so that the window stays responsive. The rows are copied on
// the owner's thread when the check is asked for; the outcome comes back on
// that thread, where the missing marks are applied to the lists before
// `finished` tells it. Only the latest request counts: a newer one cancels
// an older one, and so do Cancel and the session's lists closing (the
// player went away); a canceled check tells nothing.
#include <QObject>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class PlayerCheckJob : public QObject {
  Q_OBJECT
 public:
  explicit PlayerCheckJob(PlayerSession& session, QObject* parent = nullptr);
  // Cancels every check and waits for the workers to stop.
  ~PlayerCheckJob() override;
  PlayerCheckJob(const PlayerCheckJob&) = delete;
  PlayerCheckJob& operator=(const PlayerCheckJob&) = delete;

  // Starts a check of the player's lists as they are now, canceling the one
  // running. False, and nothing started, when the session has no player
  // with loaded lists or no thread can be had (a check running is still
  // canceled).
  bool Request();
  void Cancel();
  // A check was asked for and has not finished or been canceled.
  bool Running() const { return current_ != 0; }

 signals:
  // The outcome of the latest check; never a Canceled failure.
  void finished(const decklist::core::check::CheckOutcome& outcome);

 private:
  struct Worker {
    unsigned generation = 0;
    std::jthread thread;
  };
  void Finish(unsigned generation, const std::vector<check::ListRows>& checked, const check::CheckOutcome& outcome);

  PlayerSession& session_;
  std::vector<Worker> workers_;  // every thread not joined yet, canceled ones included
  unsigned nextGeneration_ = 1;
  unsigned current_ = 0;  // the generation whose outcome counts, 0 for none
};

}  // namespace decklist::core
