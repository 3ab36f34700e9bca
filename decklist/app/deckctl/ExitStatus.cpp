// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/ExitStatus.h"

#include <iostream>
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Gives commands two ways to end badly: the first three functions throw CommandError and never
// return, while ReportProblem prints at once and hands back 1, which its caller must return
// itself.
void Fail(const std::string& message) { throw CommandError(kExitFailed, message); }

void BadArguments(const std::string& message) { throw CommandError(kExitUsage, message, /*showUsage=*/true); }

void WrongArgument(const std::string& message) { throw CommandError(kExitUsage, message); }

void PrintError(std::string_view message) { std::cerr << "deckctl: " << message << "\n"; }

int ReportProblem(std::string_view message) {
  PrintError(message);
  return kExitFailed;
}

}  // namespace decklist::app::deckctl
