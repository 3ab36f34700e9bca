// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comment data a save writes: the Vorbis comment header without its
// framing bit.
#include <cstdint>
#include <optional>
#include <vector>

#include "ByteSource.h"
#include "OggFileInfo.h"
#include "OggTags.h"

namespace trackmeta::ogg {

// Builds the comment data for `tags` over the file as read into `stored`.
// Only the fields `tags` changes are written anew (at the place and under
// the name the file gives them, or behind the others when it has none; an
// emptied field, or a track of 0, is removed); the vendor string and every
// other field, repeats and unknown names included, are copied from `source`
// exactly as stored, in their order. nullopt when stored bytes cannot be
// read back.
std::optional<std::vector<uint8_t>> BuildCommentPacket(const TOggFileInfo& stored, const TOggTags& tags,
                                                       ByteSource& source);

}  // namespace trackmeta::ogg
