// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things live on the player, in one place: its list folder, its music
// folder, the paths of the files in them and the lyrics file beside a track.
// Paths are GBK ("X:\Music\a.mp3"), drives "X:".
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

struct PlayerLayout {
  // The folders at the player's root, by name.
  static constexpr std::string_view kListFolderName = "System";
  static constexpr std::string_view kMusicFolderName = "Music";

  // "X:\System\", where the lists are.
  static std::string ListFolder(std::string_view drive);
  // "X:\Music", the folder that holds the music.
  static std::string MusicFolder(std::string_view drive);
  // "X:\Music\name": a file of that name in the music folder.
  static std::string MusicFile(std::string_view drive, std::string_view fileName);
  // The lyrics file beside a track: its path with the name's extension
  // replaced by ".lrc" (added to a name without one).
  static std::string LyricsFileFor(std::string_view trackPath);
};

}  // namespace decklist::core
