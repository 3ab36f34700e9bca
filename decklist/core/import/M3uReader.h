// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended M3U as desktop players write it: "#EXTM3U", "#EXTINF:secs,title"
// before a path (its title and duration are kept), "#PLAYLIST:name", other
// "#" lines skipped, blank lines skipped, one location per line.
#include <optional>
#include <string_view>

#include "core/import/ParsedPlaylist.h"
#include "core/import/TextEncoding.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// `encoding` is the one the format fixes (M3U8: UTF-8); nullopt guesses it
// (plain M3U). A byte-order mark is skipped either way.
ParseResult ParseM3u(std::string_view bytes, std::optional<TextEncoding> encoding);

}  // namespace decklist::core::desktop
