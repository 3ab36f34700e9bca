// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a path names a music file the player plays: its extension, with
// ASCII letters in capitals, is ".MP3", ".WMA" or ".OGG". The extension is
// the text from the last dot, provided no backslash or colon follows it.
// The text may be a name or a whole path, GBK or native: only its
// extension counts, and that is ASCII.
#include <string_view>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core {
bool IsMusicFile(std::string_view nameOrPath);
inline bool IsMusicFile(const AnsiPath& path) { return IsMusicFile(path.Bytes()); }
}  // namespace decklist::core
