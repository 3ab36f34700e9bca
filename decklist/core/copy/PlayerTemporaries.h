// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's leftover temporary files on the player: a copy, conversion
// or save that was killed leaves one in System or under Music, where the
// player's own file browser would show it as junk.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

// Removes, from the player whose root folder is `driveRoot`, the temporaries
// that no running process holds (see platform::RemoveStaleTemporaries): in
// System, and in Music with its sub-folders. A folder whose real path leads
// off the player is left alone. Returns how many files went.
std::size_t RemovePlayerTemporaries(const std::filesystem::path& driveRoot);
// The same for the player on drive `drive` ("T:"); nothing for an unknown
// or empty drive.
std::size_t RemovePlayerTemporariesOnDrive(std::string_view drive);

}  // namespace decklist::core
