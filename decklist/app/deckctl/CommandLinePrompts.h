// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The prompts of the command line, which asks nothing: a file of the same
// name on the player is replaced only with --replace, a missing Music
// folder is made, an imported playlist's list takes its name with the
// impossible characters replaced, and an interruption stops the copy. With a terminal on
// standard error, the copies' and the conversions' progress shows there on
// one line that rewrites itself.
#include <cstdint>
#include <string>

#include "core/send/AddRequest.h"
#include "infra/convert/BatchProgress.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

class CommandLinePrompts : public decklist::core::send::AddPrompts {
 public:
  // `showProgress`: standard error is a terminal.
  CommandLinePrompts(bool replace, bool showProgress) : replace_(replace), showProgress_(showProgress) {}
  ~CommandLinePrompts() override;

  bool ConfirmCreateFolder(const std::string&) override { return true; }
  bool ConfirmReplace(const std::string&) override { return replace_; }
  void CopyStarted(const std::string& source, const AnsiPath& destination) override;
  bool CopyProgress(int64_t copied, int64_t total) override;
  void CopyFinished() override;

  void ShowConversions(const decklist::infra::convert::BatchProgress& progress);
  // Erases the progress line, before the results are printed.
  void ClearLine();

 private:
  void ShowLine(const std::string& text);

  bool replace_;
  bool showProgress_;
  std::string copying_;  // UTF-8 name of the file being copied
  int copyPercent_ = -1;
  bool lineShown_ = false;
};

}  // namespace decklist::app::deckctl
