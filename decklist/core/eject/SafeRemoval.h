// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Safe removal of the player: every list saved, the volume flushed, then
// unmounted and powered off through UDisks2. Nothing is lost when it cannot
// be done: the lists stay open and the volume stays mounted.
#include <string>
#include <vector>

#include "infra/device/UDisks2.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class PlayerSession;

enum class EjectStatus {
  kReady,            // unmounted (and powered off where it can be): pull it out
  kBusy,             // a program keeps the volume busy (`detail` says which)
  kNoUDisks,         // no UDisks2 on this system: nothing was done
  kNotRemovable,     // the player's folder is no volume UDisks knows: nothing was done
  kListsNotSaved,    // these lists could not be saved: nothing was done
  kFlushFailed,      // the volume could not be flushed: it stays mounted
  kFailed,           // UDisks refused (`detail`): it stays mounted
  kNoPlayer,
};

struct EjectResult {
  EjectStatus status = EjectStatus::kFailed;
  std::string detail;                    // UDisks's own words, or the flush's error (UTF-8)
  bool poweredOff = false;               // for kReady
  std::vector<std::string> unsavedLists; // GBK names, for kListsNotSaved
};

// The player's drive ("T:") flushed and removed; no list is saved.
EjectResult EjectDrive(const std::string& drive);
// Every list of the session saved, then EjectDrive on its player; nothing
// is saved where UDisks2 is absent or does not know the player's volume.
EjectResult EjectPlayer(PlayerSession& session);

}  // namespace decklist::core
