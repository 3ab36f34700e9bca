#pragma once
// Putting one file onto the player: checks both ends, asks before a missing
// folder is created or an existing file replaced, then copies completely or
// not at all (infra/copy). Paths are GBK with drive letters.
#include <string>

#include "core/copy/CopyPrompts.h"

namespace decklist {

enum class CopyStatus {
  kCopied,
  kDeclined,   // the user said no to a question
  kCancelled,  // the user or the program stopped the copy
  kFailed,
};

// Which end a failure lies at, so that its message names the right one.
enum class CopySide { kSource, kDestination };

struct CopyToPlayerResult {
  CopyStatus status = CopyStatus::kFailed;
  int error = 0;  // errno of a failure
  CopySide side = CopySide::kSource;
  bool Copied() const { return status == CopyStatus::kCopied; }
};

CopyToPlayerResult CopyToPlayer(const std::string& sourceAnsi, const std::string& destinationAnsi,
                                CopyPrompts& prompts);

}  // namespace decklist
