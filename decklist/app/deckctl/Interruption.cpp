// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/Interruption.h"

#include <unistd.h>

#include <utility>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// The first signal's number; 0 while none came.
volatile std::sig_atomic_t interruptRequested = 0;

constexpr int kInterruptPollMs = 100;

// Only async-signal-safe work here: the flag, or _exit on the second signal.
extern "C" void OnInterrupt(int signal) {
  if (interruptRequested != 0) _exit(ExitStatusOfSignal(signal));
  interruptRequested = signal;
}

}  // namespace

InterruptWatch::InterruptWatch(std::function<void()> cancel) : cancel_(std::move(cancel)) {
  interruptRequested = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
  sigaction(SIGHUP, &action, &previousHangup_);
  // The handler cannot call into Qt: the event loop looks at the flag.
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    if (!Requested() || cancelled_) return;
    cancelled_ = true;
    cancel_();
  });
  poll_.start(kInterruptPollMs);
}

InterruptWatch::~InterruptWatch() {
  poll_.stop();
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  sigaction(SIGHUP, &previousHangup_, nullptr);
}

bool InterruptWatch::Requested() { return interruptRequested != 0; }

int InterruptWatch::Signal() { return interruptRequested; }

}  // namespace decklist::app::deckctl
