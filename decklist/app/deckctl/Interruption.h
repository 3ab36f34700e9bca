#pragma once
// Ctrl-C (SIGINT) or SIGTERM while a batch runs: instead of ending the
// process in the middle of a write, the batch is stopped as its Cancel
// stops it (nothing half-written is left; what was sent stays listed and is
// saved). A second signal ends the process at once.
#include <QTimer>
#include <csignal>
#include <functional>

namespace deckctl {

class InterruptWatch {
 public:
  // `cancel` runs once, on the event loop's thread, after the first signal.
  explicit InterruptWatch(std::function<void()> cancel);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // A signal came since the watch began.
  static bool Requested();

 private:
  std::function<void()> cancel_;
  bool cancelled_ = false;
  QTimer poll_;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace deckctl
