// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orders a list can be sorted into. Texts compare as the zh_CN
// collation orders them (Chinese by pinyin, Latin letters by the locale's
// rules, runs of digits as numbers); durations, bit rates, numbers and track
// numbers as numbers. Every sort is stable: rows that compare equal keep
// their order, in either direction.
#include <optional>
#include <string_view>
#include <vector>

#include "core/tracks/TrackRow.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

enum class SortKey {
  kNumber,    // the number column
  kTitle,
  kAlbum,     // album, then track number
  kArtist,
  kTrack,     // the tag's track number
  kDuration,
  kBitRate,
  kFile,      // the full path
};

// The key a column header sorts by; nullopt for no such column.
std::optional<SortKey> SortKeyOfColumn(int column);
// "title", "artist", "album", "track", "file", "duration", "bitrate", "number".
std::optional<SortKey> SortKeyNamed(std::string_view name);

// The permutation that sorts `rows`: the row at result[i] goes to place i.
std::vector<int> SortedOrder(const std::vector<TrackRow>& rows, SortKey key, bool descending);

// The leading decimal number of a track-number text ("3/12" is 3); nullopt
// for a text that does not start with a digit.
std::optional<int> LeadingNumber(std::string_view text);

}  // namespace decklist::core
