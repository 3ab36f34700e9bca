// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One playlist of the player as the main window knows it, and the rules that
// turn a list's rows into its file and its file's entries into row paths.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/m3u/M3UFile.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

struct M3uFileInfo {
  std::string Name;      // display name: the file name without its extension
  std::string FileName;  // file name with extension, without folder
  AnsiPath FullPath;  // full path of the playlist file
  // The file could not be read when its tab opened: the tab shows an empty
  // list that is not the file's content, so it must not be saved as it is.
  bool ReadFailed = false;
  // The file is too large or has a line longer than any path: it is not a
  // playlist this program can hold, and it is never written over.
  bool Refused = false;
  // The file as it was read when its tab opened, or as the last save left
  // it; nullopt while no file was read or written. A save refuses to write
  // over a file that is no longer this one, unchanged.
  std::optional<platform::FileIdentity> ReadIdentity;
};

// The record for a playlist file's full path.
M3uFileInfo MakeFileInfo(const AnsiPath& fullPath);

// A stored track path on the player's drive: a path without a drive gets the
// drive in front; another drive letter is replaced by the player's.
AnsiPath RebaseOnDrive(std::string_view playerDrive, std::string_view storedPath);

// A row's path as the playlist stores it: the first occurrence of the drive,
// found regardless of ASCII case, removed.
std::string StoredPath(std::string_view playerDrive, const AnsiPath& rowPath);

// A playlist file's entries (row paths on the player's drive, in file
// order) as a list takes them: music files become rows, once each (ASCII
// case ignored); the others (not music the list holds, listed twice) get no
// row and vanish from the file at the next save, but until then the file
// still names them.
struct ListEntries {
  std::vector<AnsiPath> rows;
  std::vector<AnsiPath> withoutRow;
};
ListEntries SplitListEntries(std::vector<AnsiPath> entries);

// The playlist file for a list's row paths, in row order, one path line each.
TM3uFile BuildPlaylist(std::string_view playerDrive, const std::vector<AnsiPath>& rowPaths);

}  // namespace decklist::core
