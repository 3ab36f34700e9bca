// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/CoreNamespace.h"
// Whether a file is at a path, told apart from not being able to look: a
// folder on the way that cannot be searched, or an I/O error, says nothing
// about the file, so it is never taken for a file that is gone.
namespace decklist::core::check {

enum class FilePresence {
  kPresent,  // something is there: a file, a folder, a FIFO, a device, a link to one
  kAbsent,   // no such file: nothing at the path, or a link that leads nowhere
  kUnknown,  // the path could not be looked at
};

// A stat, and an lstat after a failed one; the file is never opened, so a
// FIFO cannot block it.
FilePresence LookForFile(const char* nativePath);

}  // namespace decklist::core::check
