// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tracks/TrackReader.h"

#include "platform/AnsiPathParts.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

TrackRow ReadTrackRow(const TagLibrarySession& tags, int number, const AnsiPath& path) {
  TrackRow row;
  row.number = number;
  row.path = path;
  TagReadResult read = tags.Read(path);
  if (read.status == TagReadStatus::kRead) {
    // The library read a regular file at the path just now: it is there,
    // and asking the file system again would only cost a second look.
    row.title = std::move(read.info.title);
    row.album = std::move(read.info.album);
    row.artist = std::move(read.info.artist);
    row.track = std::move(read.info.track);
    row.durationMs = read.info.duration;
    row.bitRateKbps = read.info.bitRate;
  } else {
    row.title = platform::AnsiFileNamePart(path.Bytes());
    row.missing = TrackFileMissing(path);
  }
  return row;
}

}  // namespace decklist::core
