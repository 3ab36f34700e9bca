// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy prompts for adding files that lie on the player already: nothing
// is copied, so no question comes; were one asked, it would be declined.
#include "core/copy/CopyPrompts.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class NoCopyPrompts : public CopyPrompts {
 public:
  bool ConfirmCreateFolder(const std::string&) override { return false; }
  bool ConfirmReplace(const std::string&) override { return false; }
  void CopyStarted(const std::string&, const AnsiPath&) override {}
  bool CopyProgress(int64_t, int64_t) override { return false; }
  void CopyFinished() override {}
};

}  // namespace decklist::core
