// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A playlist as one format reader parsed it, before its locations are
// resolved to files.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/import/PlaylistTypes.h"
#include "core/import/TextEncoding.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

struct RawEntry {
  std::size_t line = 0;
  std::string location;    // UTF-8; invalid bytes replaced when !validText
  bool validText = true;   // false when the bytes were not valid in the file's encoding
  std::optional<std::string> title;
  std::optional<std::chrono::milliseconds> duration;
};

// M3U and PLS name files by path (or URL); XSPF by URI, percent-encoded.
enum class LocationKind { PathOrUrl, Uri };

struct ParsedPlaylist {
  std::optional<std::string> name;
  std::vector<RawEntry> entries;
  std::vector<UnresolvedEntry> refused;  // entries the format itself rules out, with their lines
  LocationKind locations = LocationKind::PathOrUrl;
};

using ParseResult = std::variant<ParsedPlaylist, ReadFailure>;

// An entry of a text format at `line`, its location decoded from `bytes`.
RawEntry RawEntryFromBytes(std::string_view bytes, std::size_t line, TextEncoding encoding);

}  // namespace decklist::core::desktop
