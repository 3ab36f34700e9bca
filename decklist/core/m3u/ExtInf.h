// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parsers of one "#EXTINF:<number>,<title>" line.
#include <cstdint>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

// The number before the first comma, read from the ninth character on; -1
// when the line is not an #EXTINF line (case matters), has no comma, or the
// text is not a 32-bit integer (decimal, or hexadecimal after "$" or "0x").
int32_t ParseExtInfDuration(std::string_view line);

// Everything after the first comma; the whole line when there is no comma;
// empty when the line is not an #EXTINF line.
std::string ParseExtInfTitle(std::string_view line);

}  // namespace decklist::core
