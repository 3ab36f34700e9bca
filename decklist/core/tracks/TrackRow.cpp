// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tracks/TrackRow.h"

#include "core/check/FilePresence.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Gives a row's fields as cell text, a duration as clock text, and tells whether a path still
// names something. Cell text keeps raw decimal milliseconds where DurationText splits them into
// minutes and seconds; an absent number becomes empty text in both.
std::string Decimal(const std::optional<int32_t>& value) { return value ? std::to_string(*value) : std::string(); }

}  // namespace

std::string CellText(const TrackRow& row, int column) {
  switch (column) {
    case kColNumber:
      return std::to_string(row.number);
    case kColTitle:
      return row.title;
    case kColAlbum:
      return row.album;
    case kColArtist:
      return row.artist;
    case kColDuration:
      return Decimal(row.durationMs);
    case kColBitRate:
      return Decimal(row.bitRateKbps);
    case kColPath:
      return row.path.Bytes();
    default:
      return {};
  }
}

std::string DurationText(std::optional<int32_t> milliseconds) {
  if (!milliseconds || *milliseconds < 0) return {};
  // Whole seconds, rounded down: 59999 ms shows as "0:59".
  const int32_t seconds = *milliseconds / 1000;
  const auto two = [](int32_t value) { return std::string(value < 10 ? "0" : "").append(std::to_string(value)); };
  // 36061000 ms is 36061 s: 10 hours, 61 % 60 = 1 minute, 1 second, so "10:01:01".
  if (seconds >= 3600) return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
  return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

bool TrackFileMissing(const AnsiPath& path) {
  // The order matters: `native` may be dereferenced only once it is known to hold a text.
  const auto native = path.ToNativeText();
  return !native || native->empty() || check::LookForFile(native->c_str()) == check::FilePresence::kAbsent;
}

}  // namespace decklist::core
