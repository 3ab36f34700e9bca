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

constexpr std::string_view kCommentHeaderIdBytes{"\x03vorbis", kCommentHeaderIdSize};
constexpr size_t kMaxCommentItem = 250;
constexpr size_t kLengthSize = 4;

}  // namespace

bool IsCommentHeaderId(std::span<const uint8_t> id) { return bytes::HasTagAt(id, 0, kCommentHeaderIdBytes); }

CommentWalkEnd WalkCommentHeader(ByteSource& source, int64_t headerPos, int64_t packetEnd, CommentHeaderId& headerId,
                                 CommentItemSink& sink) {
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
    sink.Take({pass, itemPos, length, trimmed, leading});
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
