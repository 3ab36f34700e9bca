// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning the location of a playlist entry into an absolute native path.
//
// Paths: absolute ones are taken as they are; relative ones resolve against
// the list's folder, with Windows backslashes read as separators; a drive
// letter ("T:\Music\a.mp3") resolves through the drive table, and a path
// from a drive's root with no letter ("\Music\a.mp3", as the player's own
// lists hold them) from the root of the drive the list is on.
// URLs: file URLs of this host are percent-decoded and read as paths; any
// other scheme is not local.
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "core/import/PlaylistTypes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

using Location = std::variant<std::filesystem::path, UnresolvedReason>;

// Where a list lies: what its relative and drive-less locations start from.
struct ListPlace {
  std::filesystem::path folder;                // absolute
  std::optional<std::filesystem::path> drive;  // the root of the drive holding it, when it is on one
};

// The place of a list in `folder` (absolute), its drive found in the drive table.
ListPlace PlaceOfListFolder(const std::filesystem::path& folder);

// A line break, NUL or other control character (a tab aside) cannot be part
// of a location's path, written or percent-decoded.
bool HasControlCharacter(std::string_view text);

// M3U and PLS: a path or a URL, as UTF-8 text.
Location LocatePathOrUrl(std::string_view text, const ListPlace& place);
// XSPF: a URI, absolute or relative to the list, percent-encoded.
Location LocateUri(std::string_view text, const ListPlace& place);

}  // namespace decklist::core::desktop
