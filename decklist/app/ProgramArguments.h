// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: --help and --version answered before any
// window exists (no display needed), and what remains once Qt has taken
// its own options (-platform, -style, ...) checked.
#include <QStringList>
#include <optional>
#include "app/AppNamespace.h"

namespace decklist::app {

// --help or --version among the arguments: prints the answer and gives the
// exit status; nullopt when the program is to run.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv);

// What the rest of the command line asks for.
struct ProgramFiles {
  std::optional<int> exitStatus;  // set: a wrong argument was reported, exit with it
  QStringList files;              // absolute paths, in their order
};

// The arguments without the program's name, after Qt removed its own: the
// files to open ("--" ends the options). An option the program does not
// know, or a file that is not there, is reported on standard error and
// gives exit status 2.
ProgramFiles FilesToOpen(const QStringList& arguments);

}  // namespace decklist::app
