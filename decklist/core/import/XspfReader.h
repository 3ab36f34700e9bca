// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// XSPF: playlist/trackList/track elements, each track's first location (a
// URI) with its title and duration (milliseconds); the playlist's title
// names the list. Elements are matched by local name, so files that leave
// out the XSPF namespace read too; unknown elements are skipped.
#include <string_view>

#include "core/import/ParsedPlaylist.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// A document that is not well-formed XML or whose root is not a playlist is
// Malformed; an element text past kMaxLineBytes is LineTooLong.
ParseResult ParseXspf(std::string_view bytes);

}  // namespace decklist::core::desktop
