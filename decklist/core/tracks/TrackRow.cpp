#include "core/tracks/TrackRow.h"

#include <sys/stat.h>

#include "platform/DriveTable.h"

namespace decklist {
namespace {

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
      return row.path;
    default:
      return {};
  }
}

bool TrackFileMissing(std::string_view ansiPath) {
  const auto native = platform::ResolveAnsiPath(ansiPath);
  struct stat st {};
  return !native || native->empty() || ::stat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode);
}

}  // namespace decklist
