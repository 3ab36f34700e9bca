// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/shellnotify/ShellNotify.h"

#include <map>
#include <memory>

namespace decklist::infra::shellnotify {

namespace {

// Keeps one process-wide map from registration numbers to running watches. The map owns each watch
// through a pointer whose deleter is Dispose, so erasing an entry is what ends the watch, and the
// other calls reach a watch through its entry.
struct Registry {
  unsigned long next = 1;
  std::map<unsigned long, std::unique_ptr<ShellChangeNotifier, void (*)(ShellChangeNotifier*)>> watches;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// A watch may be ended from inside its own handler: it then stops at once
// and is deleted once control is back in the event loop.
void Dispose(ShellChangeNotifier* notifier) {
  // Deleting now would destroy the handler while it is still executing.
  if (notifier->Delivering()) {
    notifier->Stop();
    notifier->deleteLater();
  } else {
    delete notifier;
  }
}

ShellChangeNotifier* Find(unsigned long registration) {
  auto& watches = TheRegistry().watches;
  const auto it = watches.find(registration);
  return it == watches.end() ? nullptr : it->second.get();
}

}  // namespace

unsigned long ShChangeNotifyRegister(ShellReportHandler handler, DriveScope scope) {
  std::unique_ptr<ShellChangeNotifier, void (*)(ShellChangeNotifier*)> notifier(
      new ShellChangeNotifier(std::move(handler), std::move(scope)), Dispose);
  // On failure the pointer disposes of the watch and no number is used up.
  if (!notifier->Start()) return 0;
  Registry& registry = TheRegistry();
  // Counting starts at 1, which leaves 0 to mean failure.
  const unsigned long registration = registry.next++;
  registry.watches.emplace(registration, std::move(notifier));
  return registration;
}

bool ShChangeNotifyDeregister(unsigned long registration) {
  return TheRegistry().watches.erase(registration) != 0;
}

void ShChangeNotifyRescanDrives() {
  // A scope is called inside this loop, so it must not deregister: erasing the current entry would
  // invalidate the iteration.
  for (auto& [registration, notifier] : TheRegistry().watches) notifier->RescanDrives();
}

bool ShChangeNotifyFeedRaw(unsigned long registration, std::span<const std::byte> records) {
  ShellChangeNotifier* notifier = Find(registration);
  if (notifier == nullptr) return false;
  notifier->FeedRaw(records);
  return true;
}

}  // namespace decklist::infra::shellnotify
