// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registration of change watches, in the manner of the shell's
// SHChangeNotifyRegister: a registration number (never 0) names a running
// watch over the drives of the drive table, whose reports reach the handler
// on the thread that registered (which must run a Qt event loop).
#include <cstddef>
#include <span>

#include "infra/shellnotify/ShellChangeNotifier.h"
#include "infra/shellnotify/ShellReport.h"

namespace decklist::infra::shellnotify {

// 0 when no watch could be started.
unsigned long ShChangeNotifyRegister(ShellReportHandler handler, DriveScope scope = {});
// False when no such registration runs.
bool ShChangeNotifyDeregister(unsigned long registration);
// Every running watch follows the drive table (and its scope) as they are
// now: to be called when drives come and go (after DriveTable::Refresh) or
// the player's drive changes.
void ShChangeNotifyRescanDrives();
// Hands raw inotify records to a registration's decoder as if the kernel had
// sent them: lets a caller replay what can't be provoked at will, such as a
// queue overflow. False when no such registration runs.
bool ShChangeNotifyFeedRaw(unsigned long registration, std::span<const std::byte> records);

}  // namespace decklist::infra::shellnotify
