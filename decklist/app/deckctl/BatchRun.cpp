// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/BatchRun.h"

#include <unistd.h>

#include <string>

#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Supplies what a batch command needs around its job: whether standard error is a terminal, and
// the exit status once the list is saved.
bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

int ConcludeBatch(std::size_t notListed, std::string_view one, std::string_view many) {
  // Tested before the count, since a cancelled job can also leave items unlisted and would
  // otherwise end with the ordinary failure status.
  if (InterruptWatch::Requested()) {
    PrintError("interrupted; what was sent before is listed and saved");
    return ExitStatusOfSignal(InterruptWatch::Signal());
  }
  if (notListed == 0) return kExitFine;
  return ReportProblem(Counted(notListed, one, many) + " did not get into the list");
}

}  // namespace decklist::app::deckctl
