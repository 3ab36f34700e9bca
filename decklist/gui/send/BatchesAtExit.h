// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The send and import batches a window runs, as the program's exit sees them:
// whether any is still at work, and stopping them all before the program
// ends. Stopping one cancels it and lets it wind down: a running conversion
// stops and leaves nothing on the player, a file converted already gets its
// tags, its name and its row, and the list the batch adds to is saved, so no
// track is left on the player untagged or in no list.
#include <functional>
#include "gui/GuiNamespace.h"

class QObject;

namespace decklist::gui {

// What a batch offers the exit.
class ExitStoppable {
 public:
  virtual ~ExitStoppable() = default;
  virtual bool Running() const = 0;
  // Cancels; once the batch has wound down it saves its list.
  virtual void CancelForExit() = 0;
};

// True while a batch of `owner`'s (one of its direct children) is running.
bool BatchesRunning(const QObject& owner);
// Cancels every running batch of `owner` and returns; `then` runs on the
// owner's thread once each has wound down and saved its list. The batches
// wind down as the event loop runs, so this may be called from inside one
// of them (a copy's progress lets the event loop run).
void StopBatchesThen(QObject& owner, std::function<void()> then);
// True from StopBatchesThen until `then` has run.
bool StoppingBatches(const QObject& owner);

}  // namespace decklist::gui
