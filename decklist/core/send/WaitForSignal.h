// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a local event loop until `sender` emits `signal`: the blocking form
// of a job for the command line.
#include <QEventLoop>
#include <QObject>
#include "core/CoreNamespace.h"

namespace decklist::core::send {

template <typename Sender, typename Signal>
void WaitForSignal(const Sender* sender, Signal signal) {
  QEventLoop loop;
  QObject::connect(sender, signal, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace decklist::core::send
