// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which hit of a search is the track's lyrics, when nobody picks one: the
// first whose title and artist equal the track's, case ignored; else the
// first that equals them once bracketed parts are left out of both sides
// ("夜曲 (现场)" is "夜曲"). A track without an artist matches on its title
// alone. A hit that matches neither way is not taken: no lyrics are better
// than another song's.
#include <optional>
#include <string>
#include <string_view>

#include "core/lyrics/LyricInfo.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// The 1-based number of the hit to download, nullopt for none. Texts are GBK.
std::optional<int> BestLyricsHit(const LyricHits& hits, std::string_view title, std::string_view artist);
// The GBK text without what stands in brackets, white space simplified: what
// a second search looks for when the title with them found nothing to take.
std::string WithoutBracketedParts(std::string_view title);

}  // namespace decklist::core
