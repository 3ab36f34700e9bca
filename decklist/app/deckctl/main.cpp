// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl: the command line over Decklist's core, for scripts. It reads
// and changes the player's lists as the program does, without a window.
#include <QCoreApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/deckctl/CommandLine.h"
#include "app/deckctl/CommandTable.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/PlayerAccess.h"
#include "cli/StandardOutput.h"
#include "app/deckctl/WriterLock.h"
#include "core/copy/PlayerTemporaries.h"
#include "core/session/PlayerSession.h"
#include "version/ProjectVersion.h"

namespace {

int Run(const decklist::app::deckctl::Invocation& invocation) {
  // Taken before the lists are read, so that Decklist cannot save over them meanwhile.
  std::optional<decklist::app::deckctl::WriterLock> lock;
  if (invocation.command->access == decklist::app::deckctl::Access::kWrites) lock.emplace();
  const std::string drive = decklist::app::deckctl::ResolvePlayerDrive(invocation.drive);
  if (lock) lock->LockPlayer(drive);
  // A command that writes first clears what a killed run left on the player.
  if (lock) decklist::core::RemovePlayerTemporariesOnDrive(drive);
  if (invocation.command->runOnDrive != nullptr) return invocation.command->runOnDrive(invocation, drive);
  decklist::core::PlayerSession session([drive] { return drive; });
  if (!session.Start()) decklist::app::deckctl::Fail("cannot load the lists of drive " + drive);
  return invocation.command->run(invocation, session);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The session is a QObject and the jobs wait in event loops; no window.
  QCoreApplication app(argc, argv);
  int status = decklist::app::deckctl::kExitFine;
  try {
    const decklist::app::deckctl::Invocation invocation = decklist::app::deckctl::ParseCommandLine(args);
    if (invocation.version)
      std::cout << "deckctl " << kProjectVersion << "\n";
    else if (invocation.command == nullptr)
      std::cout << decklist::app::deckctl::UsageText();
    else
      status = Run(invocation);
  } catch (const decklist::app::deckctl::CommandError& error) {
    decklist::app::deckctl::PrintError(error.what());
    if (error.ShowUsage()) std::cerr << decklist::app::deckctl::UsageText();
    status = error.Status();
  }
  return cli::ConcludeStandardOutput("deckctl", status);
}
