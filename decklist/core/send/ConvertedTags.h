// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A converted file carries no tags: the source's title, artist, album and
// track number are written into it through the tag library, as the program's
// own tag editor writes them (GBK texts, the track number in decimal).
#include <filesystem>
#include <optional>
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "infra/convert/SourceTags.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// The source's tags as the tag library takes them; a character without a
// GBK form becomes "?".
TrackTags ToTrackTags(const convert::SourceTags& source);

// The source's tags in GBK. A source of a format the tag library serves is
// read by it, as the program shows that file (its ID3 tags in GBK, whatever
// encoding they claim); any other through TagLib. nullopt when neither can
// read the file. `sourcePath` is empty for a path without a GBK form.
std::optional<TrackTags> ReadTagsToCarry(const TagLibrarySession& tags, const std::filesystem::path& source,
                                         const AnsiPath& sourcePath);

struct CarriedTags {
  bool failed = false;  // the tags could not be written
  std::string message;  // English: why, or a note on a success
};

// Writes the source's tags into `target`. A source without tags leaves
// the target as it is; one whose tags cannot be read is a note, not a failure.
CarriedTags CarrySourceTags(const TagLibrarySession& tags, const std::filesystem::path& source,
                            const AnsiPath& sourcePath, const AnsiPath& target);

}  // namespace decklist::core::send
