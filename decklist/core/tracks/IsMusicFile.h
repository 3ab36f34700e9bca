// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a path names a music file the player plays: its extension, with
// ASCII letters in capitals, is ".MP3", ".WMA" or ".OGG". The extension is
// the text from the last dot, provided no backslash or colon follows it.
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {
bool IsMusicFile(std::string_view pathAnsi);
}  // namespace decklist::core
