#pragma once
// A converted file carries no tags: the source's title, artist, album and
// track number are written onto it through the tag library, as the program's
// own tag editor writes them (GBK texts, the track number in decimal).
#include <filesystem>
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "infra/convert/SourceTags.h"

namespace decklist::send {

// The source's tags as the tag library takes them; a character without a
// GBK form becomes "?".
TrackTags ToTrackTags(const convert::SourceTags& source);

// Reads the source's tags and writes them onto `playerPath` (GBK). Empty
// when done or when the source has none to carry; else why not (English).
std::string CarrySourceTags(const TagLibrarySession& tags, const std::filesystem::path& source,
                            const std::string& playerPath);

}  // namespace decklist::send
