// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/playlists/ListInfos.h"

#include <unordered_set>

#include "core/text/AnsiPath.h"
#include "core/tracks/IsMusicFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Converts between a playlist file's entries and a list's rows. On the way in, RebaseOnDrive puts
// stored paths on the player's drive and SplitListEntries picks those that become rows; on the way
// out, BuildPlaylist strips the drive through StoredPath.
M3uFileInfo MakeFileInfo(const AnsiPath& fullPath) {
  M3uFileInfo info;
  info.FullPath = fullPath;
  info.FileName = fullPath.FileName();
  const size_t dot = info.FileName.rfind('.');
  // Without a dot, rfind gives npos and substr keeps the whole name.
  info.Name = info.FileName.substr(0, dot);
  return info;
}

ListEntries SplitListEntries(std::vector<AnsiPath> entries) {
  ListEntries split;
  split.rows.reserve(entries.size());
  std::unordered_set<std::string> listed;
  listed.reserve(entries.size());
  for (AnsiPath& path : entries) {
    // The music test comes first, so only music paths enter the set; the first of two equal keys
    // gets the row.
    if (IsMusicFile(path) && listed.insert(path.CaselessKey()).second)
      split.rows.push_back(std::move(path));
    else
      split.withoutRow.push_back(std::move(path));
  }
  return split;
}

AnsiPath RebaseOnDrive(std::string_view playerDrive, std::string_view storedPath) {
  // With drive "T:", "\Music\a.mp3" becomes "T:\Music\a.mp3", and so does "X:\Music\a.mp3" below.
  if (storedPath.size() < 2 || storedPath[1] != ':') return AnsiPath(std::string(playerDrive) + std::string(storedPath));
  if (storedPath.substr(0, 2) != playerDrive)
    return AnsiPath(std::string(playerDrive) + std::string(storedPath.substr(2)));
  return AnsiPath(std::string(storedPath));
}

std::string StoredPath(std::string_view playerDrive, const AnsiPath& rowPath) {
  std::string path = rowPath.Bytes();
  if (playerDrive.empty()) return path;
  const size_t at = FindIgnoreAsciiCase(path, playerDrive);
  if (at != std::string::npos) path.erase(at, playerDrive.size());
  return path;
}

TM3uFile BuildPlaylist(std::string_view playerDrive, const std::vector<AnsiPath>& rowPaths) {
  TM3uFile file;
  file.Items.reserve(rowPaths.size());
  // Number -1 with an empty title makes the file hold just the path line.
  for (const auto& path : rowPaths) file.Items.push_back({-1, {}, StoredPath(playerDrive, path)});
  return file;
}

}  // namespace decklist::core
