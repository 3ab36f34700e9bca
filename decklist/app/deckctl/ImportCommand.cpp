// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl import PLAYLIST [--name LIST]: a new list holding a desktop
// playlist's tracks, sent onto the player, then saved.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/deckctl/BatchRun.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/SendReport.h"
#include "app/deckctl/StandardStreams.h"
#include "core/playlists/ListName.h"
#include "core/send/AddJob.h"
#include "platform/AnsiText.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// --name in GBK, checked before anything is sent: a valid name no list has.
std::string NewListName(const decklist::core::PlayerSession& session, const std::string& utf8Name) {
  const std::optional<std::string> ansi = platform::Utf8ToAnsi(utf8Name);
  if (!ansi || !decklist::core::IsValidListName(*ansi))
    WrongArgument("--name \"" + utf8Name + "\" is no valid list name (GBK text without \\ / : * ? \" < > |)");
  if (FindListNamed(session, utf8Name)) WrongArgument("a list named \"" + utf8Name + "\" exists already");
  return *ansi;
}

}  // namespace

int RunImport(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const std::optional<std::string> wanted =
      invocation.listName ? std::optional<std::string>(NewListName(session, *invocation.listName)) : std::nullopt;
  const std::string& playlist = invocation.operands.at(0);
  // Its entries are found relative to its folder, which standard input has not.
  if (playlist == kStandardStream) BadArguments("import reads its playlist from a file, not from standard input");
  CommandLinePrompts prompts(/*replace=*/false, StandardErrorIsTerminal());
  decklist::core::send::AddOptions options;
  options.origin = decklist::core::send::AddOrigin::kImport;
  options.listName = wanted;
  // The import makes a list of its own: the list given does not matter.
  const std::unique_ptr<decklist::core::send::AddJob> job = session.AddFiles(
      session.ActiveList().value_or(0), {std::filesystem::path(playlist)}, prompts, std::move(options));
  const decklist::core::send::ImportSummary summary = RunBatch(*job, prompts).batch;
  if (!summary.start.Started()) Fail(DescribeRefusal(summary.start));
  PrintSentFiles(std::cout, summary.sent);
  PrintUnresolved(std::cout, summary.unresolved);
  std::cout.flush();
  if (!summary.list) {
    if (CountNotListed(summary.sent) > 0) Fail("no track of " + playlist + " reached the player; no list was made");
    Fail("the player went away before the list could be saved");
  }
  const decklist::core::ListId id = *summary.list;
  try {
    SaveListOrFail(session, id);
  } catch (const CommandError&) {
    // A new list that could not be saved goes again rather than stay empty.
    session.DeleteList(id);
    throw;
  }

  using decklist::core::send::SendOutcome;
  const std::size_t listed = summary.sent.Count(SendOutcome::kCopied) + summary.sent.Count(SendOutcome::kConverted) +
                             summary.sent.Count(SendOutcome::kReused);
  std::cout << "imported " << playlist << " as \"" << ListName(session, id)
            << "\": " << Counted(listed, "track", "tracks") << '\n';
  return ConcludeBatch(CountNotListed(summary.sent) + summary.unresolved.size(), "entry of the playlist",
                       "entries of the playlist");
}

}  // namespace decklist::app::deckctl
