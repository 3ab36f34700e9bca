// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommentWalk.h"

#include <algorithm>
#include <span>
#include <vector>

#include "Bytes.h"
#include "OggPageHeader.h"
#include "platform/AsciiText.h"

namespace trackmeta::ogg {
namespace {

// The explicit length counts the type byte and the six letters.
constexpr std::string_view kCommentHeaderIdBytes{"\x03vorbis", kCommentHeaderIdSize};

}  // namespace

// An id cut short is zero-filled by the walk, so it cannot match.
bool IsCommentHeaderId(std::span<const uint8_t> id) { return bytes::HasTagAt(id, 0, kCommentHeaderIdBytes); }

}  // namespace trackmeta::ogg
