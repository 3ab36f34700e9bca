// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk over the items of a Vorbis comment header: the vendor string,
// the field count, then the fields, each handed on as stored.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ByteSource.h"

namespace trackmeta::ogg {

// One item as the walk meets it. Only its first 250 bytes are looked at.
struct StoredCommentItem {
  uint64_t Pass = 0;         // 0 the vendor string, from 1 the fields
  int64_t Pos = 0;           // where the item's bytes begin in the source
  uint32_t Length = 0;       // the item's length as stored
  std::string_view Trimmed;  // its first 250 bytes, trimmed of blanks and control bytes
  int64_t Leading = 0;       // bytes trimmed from its front
};

// Takes the items of a walk; what it is given is valid during the call only.
class CommentItemSink {
 public:
  virtual void Take(const StoredCommentItem& item) = 0;

 protected:
  ~CommentItemSink() = default;
};

// Where a walk ended.
struct CommentWalkEnd {
  uint32_t FieldCount = 0;
  int64_t TagEndPos = 0;  // just behind the last whole item
};

inline constexpr size_t kCommentHeaderIdSize = 7;
using CommentHeaderId = std::array<uint8_t, kCommentHeaderIdSize>;

// True for packet type 3 followed by "vorbis".
bool IsCommentHeaderId(std::span<const uint8_t> id);

// Reads the comment header id at `headerPos` into `headerId` (zero where the
// source ends) and, when it is one, walks the items behind it: no length
// is read past `packetEnd`, an item's bytes may lie behind it. Stops after
// the counted fields or at the first length the source cannot give whole.
CommentWalkEnd WalkCommentHeader(ByteSource& source, int64_t headerPos, int64_t packetEnd, CommentHeaderId& headerId,
                                 CommentItemSink& sink);

}  // namespace trackmeta::ogg
