// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comment values a save writes, as TOggVorbis holds them (ANSI texts).
#include <cstdint>
#include <string>

namespace trackmeta::ogg {

struct TOggTags {
  std::string Title;
  std::string Artist;
  std::string Album;
  uint16_t Track = 0;
  std::string Date;
  std::string Genre;
  std::string Comment;
  std::string ExtraFields;  // NAME=VALUE items separated by one NUL each
};

}  // namespace trackmeta::ogg
