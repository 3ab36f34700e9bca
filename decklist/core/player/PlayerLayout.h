// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things live on the player, in one place: its list folder, its music
// folder, the paths of the files in them and the lyrics file beside a track.
// Paths are GBK ("X:\Music\a.mp3"), drives "X:".
#include <string_view>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core {

struct PlayerLayout {
  // The folders at the player's root, by name.
  static constexpr std::string_view kListFolderName = "System";
  static constexpr std::string_view kMusicFolderName = "Music";

  // "X:\System\", where the lists are.
  static AnsiPath ListFolder(std::string_view drive);
  // "X:\Music", the folder that holds the music.
  static AnsiPath MusicFolder(std::string_view drive);
  // "X:\Music\name": a file of that name (GBK) in the music folder.
  static AnsiPath MusicFile(std::string_view drive, std::string_view fileName);
  // The lyrics file beside a track: its path with the name's extension
  // replaced by ".lrc" (added to a name without one).
  static AnsiPath LyricsFileFor(const AnsiPath& trackPath);
};

}  // namespace decklist::core
