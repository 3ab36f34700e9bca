// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exporting a player list for desktop players: an M3U8 file naming each
// track by its native path on the player's mount, with the titles and
// durations the list shows.
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/import/DesktopM3uWriter.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

enum class ListExportStatus {
  kWritten,
  kListGone,        // no list of that id
  kUnresolvedPath,  // a row's path names no present drive, or is not GBK (`row`)
  kWriteFailed,     // the writer refused or failed (`write`)
};

struct ListExportResult {
  ListExportStatus status = ListExportStatus::kWriteFailed;
  std::size_t row = 0;          // for kUnresolvedPath
  desktop::ExportResult write;  // for kWriteFailed
  bool Written() const { return status == ListExportStatus::kWritten; }
};

ListExportResult ExportListToM3u8(const PlayerSession& session, ListId list, const std::filesystem::path& out);
// The same M3U8 text in `content`, for standard output.
ListExportResult RenderListAsM3u8(const PlayerSession& session, ListId list, std::string& content);

}  // namespace decklist::core::send
