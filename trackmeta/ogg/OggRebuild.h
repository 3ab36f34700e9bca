#pragma once
// Rewriting the second Ogg page with new comment data.
#include <cstdint>
#include <span>
#include <string_view>

#include "OggFileInfo.h"

namespace trackmeta::ogg {

// Rewrites the segment table of info.SecondPage so that its first packet
// carries `commentDataSize` bytes of comment data instead of the old ones
// (the rest of that packet and the other packets on the page unchanged).
// False, header untouched, when the page cannot carry it: the first packet
// does not end on the page, the old comments do not lie inside it, or the
// new table would need more than 255 lacing values.
bool SetLacingValues(TOggFileInfo& info, int64_t commentDataSize);

// Replaces the file at `ansiPath` (through a temporary file beside it) by:
// the bytes in front of the second page, info.SecondPage with its checksum,
// the comment data, the rest of the old page from info.TagEndPos to
// `oldPageEnd`, and every later byte. On any failure the file is untouched.
bool RebuildFile(std::string_view ansiPath, std::span<const uint8_t> commentData, const TOggFileInfo& info,
                 int64_t oldPageEnd);

}  // namespace trackmeta::ogg
