// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsfLayout.h"

#include "AsfObjects.h"

namespace wmvcore {
namespace {

// In the File Properties object: GUID, size, file id, then the file size.
constexpr int64_t kFileSizeFieldOffset = 40;

// Assembles the value from the highest byte p[7] down to p[0], so the result depends on neither
// the host's byte order nor the alignment of `p`. Exactly eight bytes must be readable.
uint64_t U64LE(const uint8_t* p) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

std::optional<AsfLayout> ReadAsfLayout(AsfInput& input) {
  AsfLayout layout;
  layout.fileSize = input.Size();
  uint8_t head[asf::kHeaderObjectFixedSize];
  if (layout.fileSize < static_cast<int64_t>(sizeof head) || !input.ReadAt(0, head) ||
      !asf::IsGuid(head, asf::kHeaderObject))
    return std::nullopt;
  const uint64_t headerSize = U64LE(head + 16);
  // Compared unsigned, so a size too large for int64_t is refused before the cast below could turn
  // it negative.
  if (headerSize < sizeof head || headerSize > static_cast<uint64_t>(layout.fileSize)) return std::nullopt;
  layout.headerSize = static_cast<int64_t>(headerSize);

  for (int64_t pos = static_cast<int64_t>(sizeof head); pos < layout.headerSize;) {
    uint8_t object[asf::kObjectHeaderSize];
    if (layout.headerSize - pos < static_cast<int64_t>(sizeof object) || !input.ReadAt(pos, object))
      return std::nullopt;
    const uint64_t size = U64LE(object + 16);
    // The lower bound makes `pos` advance on every pass, so the walk ends; the upper bound keeps
    // each child inside the header.
    if (size < sizeof object || size > static_cast<uint64_t>(layout.headerSize - pos)) return std::nullopt;
    // The eight-byte field has to lie wholly inside the object, which takes at least 48 bytes.
    if (asf::IsGuid(object, asf::kFileProperties) && size >= kFileSizeFieldOffset + 8)
      layout.fileSizeField = pos + kFileSizeFieldOffset;
    pos += static_cast<int64_t>(size);
  }
  return layout;
}

// Writes `layout.fileSize` as it stands, low byte first, so the layout must describe the file at
// its final length.
bool WriteFileSizeField(platform::AnsiFile& file, const AsfLayout& layout) {
  if (!layout.fileSizeField) return true;
  uint8_t size[8];
  for (int i = 0; i < 8; ++i) size[i] = static_cast<uint8_t>(static_cast<uint64_t>(layout.fileSize) >> (8 * i));
  return file.Seek(*layout.fileSizeField) && file.Write(size, sizeof size);
}

}  // namespace wmvcore
