// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exporting a list for desktop players as M3U8: "#EXTM3U", the list's name
// as "#PLAYLIST:", an "#EXTINF:secs,title" line before each entry that has a
// title or duration, then its absolute path; UTF-8, LF line ends.
//
// The file is written through a temporary file beside the destination that
// is renamed over it once complete, so a failed export leaves the
// destination as it was and no temporary file behind.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/import/PlaylistTypes.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

enum class ExportStatus {
  Written,
  InvalidName,   // the list name is not valid UTF-8
  InvalidEntry,  // a path that is not absolute, or holds a line break; a title that is not UTF-8
  CannotCreate,  // no temporary file beside the destination (missing folder, no permission)
  WriteFailed,   // writing, flushing or renaming failed
};

struct ExportResult {
  ExportStatus status = ExportStatus::WriteFailed;
  std::size_t entry = 0;  // the index of the entry refused, for InvalidEntry
  int systemError = 0;    // errno, for CannotCreate and WriteFailed
  bool Written() const { return status == ExportStatus::Written; }
};

// `listName` and titles are UTF-8; control characters in them are written as
// blanks. Durations are written in whole seconds, rounded.
// The same text in `content` instead of a file (Written when complete,
// `content` empty otherwise).
ExportResult RenderDesktopM3u8(std::string_view listName, std::span<const PlaylistEntry> entries,
                               std::string& content);
ExportResult WriteDesktopM3u8(const std::filesystem::path& out, std::string_view listName,
                              std::span<const PlaylistEntry> entries);

}  // namespace decklist::core::desktop
