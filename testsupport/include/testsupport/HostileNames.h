// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Computer files whose names a FAT player in GBK cannot hold as they are, or
// whose folder has no GBK form, and the name each gets in the player's Music
// folder. Tests of every road that copies such a file share them.
#include <array>

namespace testsupport {

struct HostileName {
  const char* source;    // below the computer's folder, UTF-8
  const char* onPlayer;  // the name in Music, UTF-8
  bool renamed;          // the name there is not the file's own
};

// The one folder the sources lie in, made before they are written.
inline constexpr char kHostileFolder[] = "Björk";

inline constexpr std::array<HostileName, 4> kHostileNames{{
    {"new\nline.mp3", "new_line.mp3", true},  // a control character
    {"a:b?.mp3", "a_b_.mp3", true},           // never cut at ':', no '?' on FAT
    {"Björk/01 Joga.mp3", "01 Joga.mp3", false},
    {"Røyksopp – Eple.mp3", "Royksopp – Eple.mp3", true},  // a letter outside GBK
}};

}  // namespace testsupport
