// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk over the items of a Vorbis comment header: the vendor string,
// the field count, then the fields, each handed on as stored.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "Bytes.h"
#include "OggPageHeader.h"
#include "platform/AsciiText.h"

namespace trackmeta::ogg {

// One item as the walk meets it. Only its first 250 bytes are looked at.
struct StoredCommentItem {
  uint64_t Pass = 0;         // 0 the vendor string, from 1 the fields
  int64_t Pos = 0;           // where the item's bytes begin in the source
  uint32_t Length = 0;       // the item's length as stored
  std::string_view Trimmed;  // its first 250 bytes, trimmed of blanks and control bytes
  int64_t Leading = 0;       // bytes trimmed from its front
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
// source ends) and, when it is one, walks the items behind it, handing each
// to `sink.Take(const StoredCommentItem&)` (what it is given is valid during
// the call only): no length is read past `packetEnd`, an item's bytes may
// lie behind it. Stops after the counted fields or at the first length the
// source cannot give whole.
template <typename Sink>
CommentWalkEnd WalkCommentHeader(ByteSource& source, int64_t headerPos, int64_t packetEnd, CommentHeaderId& headerId,
                                 Sink& sink) {
  constexpr size_t kMaxCommentItem = 250;
  constexpr size_t kLengthSize = 4;
  // Every byte the walk can look at, in one piece: the id, the lengths,
  // which lie before the packet's end, and the last item's bytes at most
  // 250 behind it. The source holds them as a rule (no copy); the piece is
  // short where the source ends.
  const int64_t base = headerPos + static_cast<int64_t>(kCommentHeaderIdSize);
  std::vector<uint8_t> scratch;
  const auto reach = static_cast<size_t>(std::max<int64_t>(packetEnd - base, 0)) + kMaxCommentItem;
  const std::span<const uint8_t> piece = source.Peek(headerPos, kCommentHeaderIdSize + reach, scratch);
  CopyOrZero(piece, 0, headerId);
  if (!IsCommentHeaderId(headerId)) return {};
  const std::span<const uint8_t> bytes = piece.subspan(std::min(piece.size(), kCommentHeaderIdSize));

  int64_t pos = base;
  CommentWalkEnd end{0, pos};
  // The bytes [at, at + count) when the piece holds them all.
  const auto held = [&](int64_t at, size_t count) -> const uint8_t* {
    if (at < base || static_cast<uint64_t>(at - base) > bytes.size() ||
        bytes.size() - static_cast<size_t>(at - base) < count)
      return nullptr;
    return bytes.data() + (at - base);
  };

  for (uint64_t pass = 0; pass == 0 || pass <= end.FieldCount; ++pass) {
    const uint8_t* lengthBytes = packetEnd - pos < static_cast<int64_t>(kLengthSize) ? nullptr : held(pos, kLengthSize);
    if (lengthBytes == nullptr) break;
    const uint32_t length = bytes::U32LE(lengthBytes);
    const int64_t itemPos = pos + static_cast<int64_t>(kLengthSize);
    // Within the piece, which ends where the source does or past every
    // place an item of this packet can reach.
    const auto offset = static_cast<size_t>(itemPos - base);
    const size_t got = std::min<size_t>({length, kMaxCommentItem, bytes.size() - offset});
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data() + offset), got);
    const std::string_view trimmed = platform::TrimControlAndSpace(raw);
    const int64_t leading = trimmed.empty() ? 0 : trimmed.data() - raw.data();
    sink.Take(StoredCommentItem{pass, itemPos, length, trimmed, leading});
    pos = itemPos + length;
    if (pass == 0) {
      std::array<uint8_t, kLengthSize> count{};
      if (const uint8_t* countBytes = held(pos, kLengthSize)) {
        std::copy_n(countBytes, kLengthSize, count.begin());
      } else if (!source.ReadExactAt(pos, count)) {
        // A vendor string that runs past the piece leaves the count to be
        // read from the source; no field length can follow it then.
        break;
      }
      end.FieldCount = bytes::U32LE(count.data());
      pos += static_cast<int64_t>(kLengthSize);
    }
    end.TagEndPos = pos;
  }
  return end;
}

}  // namespace trackmeta::ogg
