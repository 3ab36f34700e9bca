#pragma once
// The comment data a save writes: the Vorbis comment header without its
// framing bit.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ByteSource.h"
#include "OggFileInfo.h"
#include "OggVorbis.h"

namespace trackmeta::ogg {

// Builds the comment data for `tags` over the file as read into `stored`:
// the known fields in table order (non-empty ones; TRACKNUMBER when the
// track is above 0), then the extra fields. The vendor string, and every
// value equal to what the file holds, are copied from `source` exactly as
// stored. nullopt when stored bytes cannot be read back.
std::optional<std::vector<uint8_t>> BuildCommentPacket(const TOggFileInfo& stored, const TOggTags& tags,
                                                       ByteSource& source);

}  // namespace trackmeta::ogg
