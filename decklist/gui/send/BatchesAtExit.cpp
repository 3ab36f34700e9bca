#include "gui/send/BatchesAtExit.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <vector>

namespace decklist::gui {
namespace {

constexpr int kPollMs = 20;

std::vector<QPointer<QObject>> RunningBatchesOf(const QObject& owner) {
  std::vector<QPointer<QObject>> running;
  for (QObject* child : owner.findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
    const auto* batch = dynamic_cast<const ExitStoppable*>(child);
    if (batch != nullptr && batch->Running()) running.emplace_back(child);
  }
  return running;
}

bool StillRunning(const QPointer<QObject>& batch) {
  return batch && dynamic_cast<const ExitStoppable*>(batch.data())->Running();
}

}  // namespace

bool BatchesRunning(const QObject& owner) { return !RunningBatchesOf(owner).empty(); }

void StopBatchesForExit(QObject& owner) {
  const std::vector<QPointer<QObject>> running = RunningBatchesOf(owner);
  for (const QPointer<QObject>& batch : running) dynamic_cast<ExitStoppable*>(batch.data())->CancelForExit();
  // The conversions' news arrives as events: the batches wind down while
  // they are delivered.
  while (std::any_of(running.begin(), running.end(), StillRunning)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    QThread::msleep(1);
  }
}

}  // namespace decklist::gui
