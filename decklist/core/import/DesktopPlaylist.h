// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a playlist made by a desktop player: M3U and M3U8, PLS and XSPF,
// chosen by what the content shows and else by the extension. Each entry is
// resolved to an absolute native path of an existing file; what cannot be
// resolved is reported with its line and why, and the rest is kept. The same
// track named twice stays twice.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/import/PlaylistTypes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

struct DesktopPlaylist {
  // The name the list gives itself (#PLAYLIST in M3U, title in XSPF), else
  // the file's base name.
  std::string name;
  std::vector<PlaylistEntry> entries;  // in file order (PLS: by entry number)
  std::vector<UnresolvedEntry> unresolved;
};

using DesktopPlaylistResult = std::variant<DesktopPlaylist, ReadFailure>;

// Relative locations resolve against the list's folder. Drive-letter paths
// ("T:\Music\a.mp3") resolve through the drive table, and drive-less ones
// ("\Music\a.mp3") on the drive the list is on. A text list in UTF-16 with
// its byte-order mark is read as well as one in UTF-8 or GBK.
DesktopPlaylistResult ReadDesktopPlaylist(const std::filesystem::path& file);

}  // namespace decklist::core::desktop
