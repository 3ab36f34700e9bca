// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/PlayerCheckJob.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/glance/CheckedLists.h"
#include "core/glance/MissingMarks.h"
#include "platform/DriveTable.h"
#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Runs the player check on a worker thread and brings its outcome back to this object's thread.
// Request hands the worker the lists as they are now; the worker skims, checks and posts a queued
// call to Finish, which applies the marks and emits finished. The generation in current_ is the
// only one whose outcome counts, and 0 means none.
PlayerCheckJob::PlayerCheckJob(PlayerSession& session, QObject* parent) : QObject(parent), session_(session) {
  connect(&session_, &PlayerSession::listsClosed, this, [this] { Cancel(); });
}

PlayerCheckJob::~PlayerCheckJob() {
  // A worker may still post its outcome while it is joined; the event dies
  // with this object.
  for (Worker& worker : workers_) worker.thread.request_stop();
  // Destroying a jthread joins it. All were asked to stop first, so they wind down side by side.
  workers_.clear();
}

bool PlayerCheckJob::Request() {
  Cancel();
  const std::string& drive = session_.PlayerDrive();
  if (!session_.ListsLoaded() || drive.empty()) return false;
  auto root = platform::DriveTable::Instance().RootOf(drive[0]);
  auto music = PlayerLayout::MusicFolder(drive).ToNative();
  if (!root || !music) return false;

  const unsigned generation = nextGeneration_++;
  // The lists are gathered here, before the thread starts, so the worker does not read the
  // session.
  auto work = [this, generation, lists = ListsOfSession(session_), drive, music = std::move(*music),
               root = std::move(*root)](std::stop_token stop) mutable {
    SkimUnreadLists(lists, drive);
    check::CheckOutcome outcome = check::CheckPlayer(music, root, lists, stop);
    QMetaObject::invokeMethod(
        this,
        [this, generation, lists = std::move(lists), outcome = std::move(outcome)] {
          Finish(generation, lists, outcome);
        },
        Qt::QueuedConnection);
  };
  try {
    workers_.push_back({generation, std::jthread(std::move(work))});
  } catch (const std::system_error&) {
    return false;  // no thread to be had: nothing runs
  }
  // Setting this after the thread has started is early enough: Finish arrives through the event
  // loop, not while Request is still running.
  current_ = generation;
  return true;
}

void PlayerCheckJob::Cancel() {
  if (current_ == 0) return;
  for (Worker& worker : workers_)
    if (worker.generation == current_) worker.thread.request_stop();
  // The worker is not waited for; it stays in workers_ until its own Finish removes it.
  current_ = 0;
}

void PlayerCheckJob::Finish(unsigned generation, const std::vector<check::ListRows>& checked,
                            const check::CheckOutcome& outcome) {
  // The worker posted this as its last step: joining it is immediate.
  const auto worker = std::find_if(workers_.begin(), workers_.end(),
                                   [generation](const Worker& w) { return w.generation == generation; });
  if (worker != workers_.end()) workers_.erase(worker);
  // An outdated run gets this far only to have its worker removed: if run 4 replaced run 3, the
  // outcome of 3 is dropped here.
  if (generation != current_) return;
  // Reset before the signal, so a slot may call Request again.
  current_ = 0;
  if (const auto* result = std::get_if<check::CheckResult>(&outcome)) ApplyCheckMarks(session_, checked, *result);
  emit finished(outcome);
}

}  // namespace decklist::core
