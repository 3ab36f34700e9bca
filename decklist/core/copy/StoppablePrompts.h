// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caller's copy prompts, passed through, with a condition that stops the
// copy: once `going` says no, the copy stops at its next step and a question
// counts as declined.
#include <functional>

#include "core/copy/CopyPrompts.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class StoppablePrompts : public CopyPrompts {
 public:
  StoppablePrompts(CopyPrompts& prompts, std::function<bool()> going) : prompts_(prompts), going_(std::move(going)) {}
  bool ConfirmCreateFolder(const std::string& folderName) override {
    return prompts_.ConfirmCreateFolder(folderName) && going_();
  }
  bool ConfirmReplace(const std::string& fileName) override { return prompts_.ConfirmReplace(fileName) && going_(); }
  void CopyStarted(const std::string& source, const AnsiPath& destination) override {
    prompts_.CopyStarted(source, destination);
  }
  bool CopyProgress(int64_t copied, int64_t total) override { return prompts_.CopyProgress(copied, total) && going_(); }
  void CopyFinished() override { prompts_.CopyFinished(); }

 private:
  CopyPrompts& prompts_;
  std::function<bool()> going_;
};

}  // namespace decklist::core
