// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole content of a playlist file, read within kMaxPlaylistBytes. Only
// a regular file is read: a FIFO or device is refused before it can block.
#include <filesystem>
#include <string>
#include <variant>

#include "core/import/PlaylistTypes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

std::variant<std::string, ReadFailure> ReadPlaylistFileBytes(const std::filesystem::path& file);

}  // namespace decklist::core::desktop
