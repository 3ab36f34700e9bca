// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting one file onto the player: checks both ends, asks before a missing
// folder is created or an existing file replaced, then copies completely or
// not at all (infra/copy). Player paths are GBK with drive letters.
#include <filesystem>
#include <string>

#include "core/copy/CopyPrompts.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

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

// Why a write at `destination` would land off the player (a copy fails
// with EXDEV then): the file there is itself a link, or a folder on the way
// leads off.
std::string OffPlayerReason(const AnsiPath& destination);

// Makes the folder `name` right at the root of the present player `drive`
// ("X:"), asking first; a folder there already will do. Never the root
// itself nor anything above it, so a vanished player is not rebuilt.
// kCopied when the folder is there.
CopyToPlayerResult EnsureFolderAtRoot(const std::string& drive, const std::string& name, CopyPrompts& prompts);

// Copies the local file `source` (a native path: a computer file's path
// need have no GBK form) to `destination` on the player.
CopyToPlayerResult CopyToPlayer(const std::filesystem::path& source, const AnsiPath& destination,
                                CopyPrompts& prompts);

}  // namespace decklist::core
