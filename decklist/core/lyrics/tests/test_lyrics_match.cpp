// SPDX-License-Identifier: GPL-3.0-or-later
// Which hit a batch takes.
#include <gtest/gtest.h>

#include "core/lyrics/LyricsMatch.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Checks which hit BestLyricsHit picks for a title and artist, one table row per rule. Hits()
// turns UTF-8 title and artist pairs into GBK hits; LyricInfo is filled by position with the
// artist first, so the pair is swapped there.
LyricHits Hits(std::initializer_list<std::pair<const char*, const char*>> titleArtist) {
  LyricHits hits;
  for (const auto& [title, artist] : titleArtist) hits.push_back(LyricInfo{Gbk(artist), Gbk(title), {}, {}, {}, {}});
  return hits;
}

TEST(BestLyricsHit, TakesAnExactMatchFirstThenOneWithoutBracketedParts) {
  struct Case {
    const char* what;
    LyricHits hits;
    const char* title;
    const char* artist;
    // Position counted from 1, not an index; nullopt when no hit is taken.
    std::optional<int> taken;
  };
  // In the first row both hits fit once brackets are dropped, but only the second fits as written,
  // so 2 wins over the earlier 1. Full-width brackets count as brackets too, while an unclosed one
  // remains part of the title.
  const std::vector<Case> cases = {
      {"exact beats an earlier loose match", Hits({{"晚风 (现场版)", "小月"}, {"晚风", "小月"}}), "晚风", "小月", 2},
      {"case and spaces ignored", Hits({{"let  it be", "THE BEATLES"}}), "Let It Be", "The Beatles", 1},
      {"the track's brackets left out", Hits({{"其他", "小月"}, {"晚风", "小月"}}), "晚风（现场）", "小月", 2},
      {"the hit's brackets left out", Hits({{"晚风【Live】", "小月 [乐队]"}}), "晚风", "小月", 1},
      {"another artist is not taken", Hits({{"晚风", "大海"}}), "晚风", "小月", std::nullopt},
      {"another title is not taken", Hits({{"晚风吹", "小月"}}), "晚风", "小月", std::nullopt},
      {"no artist: the title alone", Hits({{"晚风", "大海"}}), "晚风", "", 1},
      {"no title: nothing", Hits({{"", "小月"}}), "", "小月", std::nullopt},
      {"a bracket left open stays", Hits({{"晚风 (", "小月"}}), "晚风", "小月", std::nullopt},
      {"no hits", {}, "晚风", "小月", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BestLyricsHit(c.hits, Gbk(c.title), Gbk(c.artist)), c.taken) << c.what;
}


}  // namespace
}  // namespace decklist::core
