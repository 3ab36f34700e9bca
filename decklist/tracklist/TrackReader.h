#pragma once
// A track's row texts as the tag library reads them.
#include <string>

#include "TrackRow.h"

namespace decklist {

// Row `number` for the track at `pathAnsi`: title, album, artist, duration
// (ms) and bit rate (kbit/s) when the library reads the file; else the file
// name as title and empty cells. An error thrown by the library counts as a
// failed read. The path always goes into the last cell.
TrackRowTexts ReadTrackRow(int number, const std::string& pathAnsi);

}  // namespace decklist
