// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a send or import job to its end from the command line: the
// conversions' progress on the terminal, an interruption cancelling the job,
// and the exit status of what it came to.
#include <QObject>
#include <cstddef>
#include <string_view>

#include "app/deckctl/CommandLinePrompts.h"
#include "app/deckctl/Interruption.h"
#include "core/send/AddJob.h"
#include "infra/convert/BatchProgress.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Runs the add `job` (made with `prompts`) to its end.
inline decklist::core::send::AddResult RunBatch(decklist::core::send::AddJob& job, CommandLinePrompts& prompts) {
  QObject::connect(&job, &decklist::core::send::AddJob::progress, &job,
                   [&prompts](const decklist::infra::convert::BatchProgress& progress) { prompts.ShowConversions(progress); });
  const InterruptWatch watch([&job] { job.Cancel(); });
  auto summary = job.RunToCompletion();
  prompts.ClearLine();
  return summary;
}

bool StandardErrorIsTerminal();

// After the job's lines are printed and its list saved: 0 when every item
// ended in the list, else 1 with a message that counts those that did not
// (`one`/`many`: "file"/"files"); after an interruption, its message and
// 128 + the signal's number.
int ConcludeBatch(std::size_t notListed, std::string_view one, std::string_view many);

}  // namespace decklist::app::deckctl
