// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name a computer file gets in the player's Music folder, whether it is
// copied as it is or converted. Only that name must be GBK (the player's
// lists and file system hold GBK names); the folders the file came from do
// not matter, and the name is the file's own (a ':' in it is a letter of the
// name, not a drive). A letter without a GBK form becomes its base letter
// (ö → o, ø → o, ß → ss) or, failing that, "_", as does a control character
// or a character a FAT name cannot hold (\ / : * ? " < > |).
#include <filesystem>
#include <string>
#include <string_view>
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

struct PlayerFileName {
  std::string ansi;       // GBK
  bool changed = false;   // some character had to be replaced
};

// `utf8Name` is a file name (no folders), in the file system's UTF-8; a name
// that is not valid UTF-8 has its bad bytes replaced as well.
PlayerFileName PlayerFileNameFor(std::string_view utf8Name);

// The stem of `source`'s file name (the name without its extension) as the
// player holds it; the whole name for a file named ".x".
PlayerFileName PlayerStemOf(const std::filesystem::path& source);

// Where a computer file copied as it is lands: the player stem of its name
// and its own extension in the Music folder of `drive`.
struct PlayerCopyTarget {
  std::string stemAnsi;
  std::string extensionAnsi;
  AnsiPath path;         // "X:\Music\<stem><extension>"
  bool renamed = false;  // the name there is not the file's own
};
PlayerCopyTarget PlayerCopyTargetOf(const std::string& drive, const std::filesystem::path& source);

// `stemAnsi` followed by `tailAnsi` (a " (2)" and the extension), the stem
// shortened by whole letters from its end until the name fits both the
// player's FAT names (255 UTF-16 units) and the computer's view of them (255
// bytes of UTF-8); `changed` says the stem had to be shortened.
PlayerFileName FittedFileName(std::string_view stemAnsi, std::string_view tailAnsi);

}  // namespace decklist::core
