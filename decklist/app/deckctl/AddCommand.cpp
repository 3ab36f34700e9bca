// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl add LIST FILE...: copies or converts the files onto the player
// into the list, then saves the list. FILE "-" reads names from standard input.
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "app/deckctl/BatchRun.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/SendReport.h"
#include "app/deckctl/StandardStreams.h"
#include "core/send/ConversionChoice.h"
#include "core/send/SendMusicJob.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

int RunAdd(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  const std::vector<std::string> names =
      WithNamesFromStandardInput(std::span<const std::string>(invocation.operands).subspan(1));
  std::vector<std::filesystem::path> files(names.begin(), names.end());
  CommandLinePrompts prompts(invocation.replace, StandardErrorIsTerminal());
  decklist::core::send::SendOptions options;
  options.conversion = decklist::core::send::ConversionChoiceFromSettings();
  // The same track already on the player under its name is listed, not
  // sent again, unless the user asked to replace what is there.
  options.reuseSameFile = !invocation.replace;
  decklist::core::send::SendMusicJob job(session, id, std::move(files), prompts, options);
  const decklist::core::send::SendSummary summary = RunBatch(job, prompts);
  if (!summary.start.Started()) Fail(DescribeRefusal(summary.start));
  PrintSentFiles(std::cout, summary);
  std::cout.flush();
  SaveListOrFail(session, id);
  return ConcludeBatch(CountNotListed(summary), "file", "files");
}

}  // namespace decklist::app::deckctl
