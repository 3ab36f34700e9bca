#pragma once
// The name a computer file gets in the player's Music folder. Only that name
// must be GBK (the player's lists and file system hold GBK names); the folders
// the file came from do not matter. A letter without a GBK form becomes its
// base letter (ö → o, ø → o, ß → ss) or, failing that, "_", as does a
// character a FAT name cannot hold (\ / : * ? " < > |).
#include <string>
#include <string_view>

namespace decklist::send {

struct PlayerFileName {
  std::string ansi;       // GBK
  bool changed = false;   // some character had to be replaced
};

// `utf8Name` is a file name (no folders), in the file system's UTF-8; a name
// that is not valid UTF-8 has its bad bytes replaced as well.
PlayerFileName PlayerFileNameFor(std::string_view utf8Name);

}  // namespace decklist::send
