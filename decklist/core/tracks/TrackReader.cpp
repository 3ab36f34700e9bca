#include "core/tracks/TrackReader.h"

#include "platform/AnsiPathParts.h"

namespace decklist {

TrackRow ReadTrackRow(const TagLibrarySession& tags, int number, const std::string& path) {
  TrackRow row;
  row.number = number;
  row.path = path;
  row.missing = TrackFileMissing(path);
  TagReadResult read = tags.Read(path);
  if (read.status == TagReadStatus::kRead) {
    row.title = std::move(read.info.title);
    row.album = std::move(read.info.album);
    row.artist = std::move(read.info.artist);
    row.durationMs = read.info.duration;
    row.bitRateKbps = read.info.bitRate;
  } else {
    row.title = platform::AnsiFileNamePart(path);
  }
  return row;
}

}  // namespace decklist
