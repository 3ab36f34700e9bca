// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl eject: the player flushed, unmounted and powered off through
// UDisks2; exit 0 once it can be pulled out, 1 when it cannot be removed.
#include <iostream>

#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "core/eject/SafeRemoval.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Asks EjectDrive to remove the player and turns its status into one message and an exit status.
// Only kReady prints to standard output and returns 0; every other outcome goes through
// ReportProblem, which writes to standard error and returns 1.
int RunEject(const Invocation&, const std::string& drive) {
  const decklist::core::EjectResult result = decklist::core::EjectDrive(drive);
  // There is no default label, so a compiler that checks enum switches can point out a status
  // added later.
  switch (result.status) {
    case decklist::core::EjectStatus::kReady:
      // A drive that was unmounted but not powered off still counts as success; only the message
      // differs.
      std::cout << "the player on " << drive << " can be pulled out now"
                << (result.poweredOff ? "" : " (it was unmounted; its drive cannot be powered off)") << '\n';
      return kExitFine;
    case decklist::core::EjectStatus::kBusy:
      return ReportProblem("the player on " + drive + " is busy and stays connected: " + result.detail);
    case decklist::core::EjectStatus::kNoUDisks:
      return ReportProblem("UDisks2 is not running on this system: nothing was done");
    case decklist::core::EjectStatus::kNotRemovable:
      return ReportProblem("the player on " + drive + " is no volume UDisks2 can remove: nothing was done");
    case decklist::core::EjectStatus::kFlushFailed:
      return ReportProblem("the player on " + drive + " could not be flushed and stays connected: " + result.detail);
    case decklist::core::EjectStatus::kFailed:
      return ReportProblem("the player on " + drive + " could not be removed: " + result.detail);
    // Both leave the switch for the last return, which also covers a value outside the
    // enumerators.
    case decklist::core::EjectStatus::kListsNotSaved:
    case decklist::core::EjectStatus::kNoPlayer:
      break;
  }
  return ReportProblem("no player to remove on " + drive);
}

}  // namespace decklist::app::deckctl
