// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a copy onto the player asks of the user and shows while it runs. The
// core's copy decides when to ask; a window implements the asking.
#include <cstdint>
#include <string>
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class CopyPrompts {
 public:
  virtual ~CopyPrompts() = default;
  // The destination's folder (its name, UTF-8) is missing: create it?
  virtual bool ConfirmCreateFolder(const std::string& folderName) = 0;
  // A file of that name (UTF-8) exists at the destination: replace it?
  virtual bool ConfirmReplace(const std::string& fileName) = 0;
  // The copy of `sourceNative` (the file system's own path, UTF-8 where it
  // is valid) to `destination` starts.
  virtual void CopyStarted(const std::string& sourceNative, const AnsiPath& destination) = 0;
  // Bytes copied so far of the total; false cancels the copy.
  virtual bool CopyProgress(int64_t copied, int64_t total) = 0;
  // The copy ended, whatever its outcome.
  virtual void CopyFinished() = 0;
};

}  // namespace decklist::core
