// SPDX-License-Identifier: GPL-3.0-or-later
#include "Errors.h"

namespace trackmeta {

// Builds the open and read exceptions with their fixed wording, returning them without throwing.
EFOpenError CannotOpenFile(const std::string& ansiPath) { return EFOpenError("Cannot open file \"" + ansiPath + "\""); }

EReadError StreamReadError() { return EReadError("Stream read error"); }

}  // namespace trackmeta
