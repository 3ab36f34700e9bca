// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl add LIST FILE...: copies or converts the files onto the player
// into the list, then saves the list. FILE "-" reads names from standard input.
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/deckctl/BatchRun.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/SendReport.h"
#include "app/deckctl/StandardStreams.h"
#include "core/send/AddJob.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

int RunAdd(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  const std::vector<std::string> names =
      WithNamesFromStandardInput(std::span<const std::string>(invocation.operands).subspan(1));
  std::vector<decklist::core::send::FileToAdd> files(names.begin(), names.end());
  CommandLinePrompts prompts(invocation.replace, StandardErrorIsTerminal());
  decklist::core::send::AddOptions options;
  options.origin = decklist::core::send::AddOrigin::kBatch;
  // The same track already on the player under its name is listed, not
  // sent again, unless the user asked to replace what is there.
  options.reuseSameFile = !invocation.replace;
  const std::unique_ptr<decklist::core::send::AddJob> job =
      session.AddFiles(id, std::move(files), prompts, std::move(options));
  const decklist::core::send::SendSummary summary = RunBatch(*job, prompts).batch.sent;
  if (!summary.start.Started()) Fail(DescribeRefusal(summary.start));
  PrintSentFiles(std::cout, summary);
  std::cout.flush();
  SaveListOrFail(session, id);
  return ConcludeBatch(CountNotListed(summary), "file", "files");
}

}  // namespace decklist::app::deckctl
