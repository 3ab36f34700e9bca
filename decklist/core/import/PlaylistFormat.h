// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which format a playlist file is in. A content that shows its format
// ("[playlist]", an XML document, "#EXTM3U") decides, since files are often
// misnamed; otherwise the extension does (.m3u, .m3u8, .pls, .xspf, in any
// case). "#EXTM3U" in a file named .m3u8 is read as M3U8.
#include <filesystem>
#include <optional>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

enum class PlaylistFormat { M3u, M3u8, Pls, Xspf };

// The format the file's extension names, whatever its content.
std::optional<PlaylistFormat> FormatOfExtension(const std::filesystem::path& file);
// A playlist of desktop players, by its extension.
bool IsDesktopPlaylist(const std::filesystem::path& file);
std::optional<PlaylistFormat> DetectPlaylistFormat(const std::filesystem::path& file, std::string_view bytes);

}  // namespace decklist::core::desktop
