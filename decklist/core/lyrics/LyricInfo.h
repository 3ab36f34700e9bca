// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One hit of a lyrics search, as the reply's "fileinfo" element gives it.
// Every text is GBK.
#include <string>
#include <vector>
#include "core/CoreNamespace.h"

namespace decklist::core {

struct LyricInfo {
  std::string Artist;
  std::string Title;
  std::string Album;
  std::string FileName;  // kept, not used
  std::string LinkType;  // kept, not used
  std::string Link;      // the address the lyrics are downloaded from
};

using LyricHits = std::vector<LyricInfo>;

}  // namespace decklist::core
