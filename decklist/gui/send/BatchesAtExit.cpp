// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/BatchesAtExit.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Cancels the owner's running batches and waits for them without blocking: a timer owned by the
// owner polls until each has stopped or been deleted, then calls `then` once. The timer's object
// name is the only record of the wait, and StoppingBatches looks for it.
constexpr int kPollMs = 20;
constexpr const char* kWaiterName = "batchesStoppingForExit";

std::vector<QPointer<QObject>> RunningBatchesOf(const QObject& owner) {
  std::vector<QPointer<QObject>> running;
  for (QObject* child : owner.findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
    const auto* batch = dynamic_cast<const ExitStoppable*>(child);
    if (batch != nullptr && batch->Running()) running.emplace_back(child);
  }
  return running;
}

// A finished batch may already have deleted itself; its pointer is then null and counts as
// stopped.
bool StillRunning(const QPointer<QObject>& batch) {
  return batch && dynamic_cast<const ExitStoppable*>(batch.data())->Running();
}

}  // namespace

bool BatchesRunning(const QObject& owner) { return !RunningBatchesOf(owner).empty(); }

bool StoppingBatches(const QObject& owner) {
  return owner.findChild<QTimer*>(QString::fromLatin1(kWaiterName), Qt::FindDirectChildrenOnly) != nullptr;
}

// With nothing running, `then` still waits for the first tick and is not called from here. If the
// owner is destroyed first, the timer goes too and `then` never runs.
void StopBatchesThen(QObject& owner, std::function<void()> then) {
  std::vector<QPointer<QObject>> running = RunningBatchesOf(owner);
  for (const QPointer<QObject>& batch : running) dynamic_cast<ExitStoppable*>(batch.data())->CancelForExit();
  // Waiting here in a loop of its own would never end when called from
  // inside a batch's copy: the batch resumes only once this returns.
  auto* waiter = new QTimer(&owner);
  waiter->setObjectName(QString::fromLatin1(kWaiterName));
  waiter->setInterval(kPollMs);
  QObject::connect(waiter, &QTimer::timeout, waiter,
                   [waiter, running = std::move(running), then = std::move(then)] {
                     if (std::any_of(running.begin(), running.end(), StillRunning)) return;
                     waiter->stop();
                     // deleteLater leaves the timer alive for now, so clearing the name is what
                     // ends the search for it.
                     waiter->setObjectName(QString());
                     waiter->deleteLater();
                     then();
                   });
  waiter->start();
}

}  // namespace decklist::gui
