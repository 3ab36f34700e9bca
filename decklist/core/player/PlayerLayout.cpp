// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/PlayerLayout.h"

#include <string>

#include "platform/AnsiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Builds GBK paths by joining strings, without looking at the disk or checking the drive.
// ListFolder ends in a backslash, so a file name can follow directly; MusicFolder does not, so
// MusicFile adds one.
AnsiPath PlayerLayout::ListFolder(std::string_view drive) {
  return AnsiPath(std::string(drive) + "\\" + std::string(kListFolderName) + "\\");
}

AnsiPath PlayerLayout::MusicFolder(std::string_view drive) {
  return AnsiPath(std::string(drive) + "\\" + std::string(kMusicFolderName));
}

AnsiPath PlayerLayout::MusicFile(std::string_view drive, std::string_view fileName) {
  return AnsiPath(MusicFolder(drive).Bytes() + "\\" + std::string(fileName));
}

AnsiPath PlayerLayout::LyricsFileFor(const AnsiPath& track) {
  const std::string_view trackPath = track.Bytes();
  // Walk by GBK characters: a second byte may look like "\".
  size_t nameStart = 0;
  size_t lastDot = std::string_view::npos;
  for (size_t i = 0; i < trackPath.size(); ++i) {
    const auto c = static_cast<unsigned char>(trackPath[i]);
    if (platform::IsAnsiLeadByte(c) && i + 1 < trackPath.size()) {
      ++i;
    } else if (c == '\\' || c == '/' || c == ':') {
      nameStart = i + 1;
      // A dot seen so far belonged to a folder: in "T:\My.Music\noext" it must not count as the
      // start of an extension.
      lastDot = std::string_view::npos;
    } else if (c == '.') {
      lastDot = i;
    }
  }
  // Without a dot in the name the whole path is kept and ".lrc" is appended.
  const size_t stem = lastDot != std::string_view::npos && lastDot >= nameStart ? lastDot : trackPath.size();
  return AnsiPath(std::string(trackPath.substr(0, stem)) + ".lrc");
}

}  // namespace decklist::core
