// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Durations as playlists write them. A negative value ("-1") means none was
// known, so it reads as none, as does anything that is not a number.
#include <chrono>
#include <optional>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// Seconds, optionally with a fraction ("241", "241.5"); M3U's #EXTINF and
// PLS's LengthN.
std::optional<std::chrono::milliseconds> ParseSecondsText(std::string_view text);
// Whole milliseconds; XSPF's duration.
std::optional<std::chrono::milliseconds> ParseMillisecondsText(std::string_view text);

}  // namespace decklist::core::desktop
