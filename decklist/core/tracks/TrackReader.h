// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A track's row as the tag library reads it.
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "core/tracks/TrackRow.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Row `number` for the track at `path`: title, album, artist, duration and
// bit rate when the library reads the file; else the file name as title and
// empty cells (a missing file still gets a row). The path is the last cell.
// The row is marked missing when no regular file is at the path.
TrackRow ReadTrackRow(const TagLibrarySession& tags, int number, const AnsiPath& path);

}  // namespace decklist::core
