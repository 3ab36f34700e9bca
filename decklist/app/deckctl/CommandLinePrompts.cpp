// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/CommandLinePrompts.h"

#include <cmath>
#include <iostream>

#include "app/deckctl/Interruption.h"
#include "app/deckctl/OutputText.h"
#include "platform/AnsiPathParts.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Keeps a single progress line on standard error and takes it away again. Copy reports and
// conversion reports both end in ShowLine, which writes nothing unless showProgress_ is set and
// otherwise sets lineShown_, so that ClearLine erases only a line that is there. CopyStarted has
// to come before CopyProgress, because it stores the name shown and resets the percentage.
CommandLinePrompts::~CommandLinePrompts() { ClearLine(); }

void CommandLinePrompts::CopyStarted(const std::string&, const AnsiPath& destination) {
  copying_ = Field(Utf8Of(destination.FileName()));
  // No copy begins at -1, so its first report is shown even at 0%.
  copyPercent_ = -1;
}

bool CommandLinePrompts::CopyProgress(int64_t copied, int64_t total) {
  // A total of 0 counts as 100%, which avoids dividing by zero. The division truncates: 199 of 200
  // bytes gives 99.
  const int percent = total > 0 ? static_cast<int>(copied * 100 / total) : 100;
  if (percent != copyPercent_) {
    copyPercent_ = percent;
    ShowLine("copying " + copying_ + ": " + std::to_string(percent) + "%");
  }
  // False once a signal has come, which stops the copy.
  return !InterruptWatch::Requested();
}

void CommandLinePrompts::CopyFinished() { ClearLine(); }

void CommandLinePrompts::ShowConversions(const decklist::infra::convert::BatchProgress& progress) {
  std::string text = "converting file " + std::to_string(progress.currentFile) + " of " +
                     std::to_string(progress.fileCount) + ": " +
                     std::to_string(static_cast<int>(std::lround(progress.fraction * 100))) + "%";
  if (progress.timeLeft) text += ", " + std::to_string(progress.timeLeft->count()) + " s left";
  ShowLine(text);
}

void CommandLinePrompts::ShowLine(const std::string& text) {
  if (!showProgress_) return;
  std::cerr << "\r\033[K" << text << std::flush;  // back to the line's start, erase it, write
  lineShown_ = true;
}

void CommandLinePrompts::ClearLine() {
  if (!lineShown_) return;
  std::cerr << "\r\033[K" << std::flush;
  lineShown_ = false;
}

}  // namespace decklist::app::deckctl
