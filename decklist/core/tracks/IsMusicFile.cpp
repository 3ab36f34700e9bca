// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tracks/IsMusicFile.h"

#include <array>
#include <string>

#include "platform/AnsiPathParts.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Folds the extension to capitals once and compares it with a short list, so "a.Mp3" matches
// ".MP3" and a name without an extension matches nothing.
bool IsMusicFile(std::string_view nameOrPath) {
  const std::string extension = platform::UpperCaseAscii(platform::AnsiExtension(nameOrPath));
  // Entries need the dot and capital letters, because the comparison below is exact.
  static constexpr std::array<std::string_view, 3> kMusic = {".MP3", ".WMA", ".OGG"};
  for (std::string_view music : kMusic) {
    if (extension == music) return true;
  }
  return false;
}

}  // namespace decklist::core
