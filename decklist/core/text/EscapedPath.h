// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names shown as text that still names them.
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

// A file system's name as UTF-8 text that still names it: valid UTF-8 as
// it is, every byte that is not part of it, and every control character,
// as \xNN (two upper-case hex digits).
std::string EscapedPath(std::string_view bytes);

}  // namespace decklist::core
