#include "AsfLayout.h"

#include <array>
#include <cstring>

namespace wmvcore {
namespace {

using GuidBytes = std::array<uint8_t, 16>;

constexpr GuidBytes kHeaderObject{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                  0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr GuidBytes kFilePropertiesObject{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                          0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// GUID and 64-bit size; the header object adds a 32-bit child count and two
// reserved bytes.
constexpr int64_t kObjectHeaderSize = 24;
constexpr int64_t kHeaderObjectFixedSize = 30;
// In the File Properties object: GUID, size, file id, then the file size.
constexpr int64_t kFileSizeFieldOffset = 40;

uint64_t U64LE(const uint8_t* p) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

bool IsGuid(const uint8_t* p, const GuidBytes& guid) { return std::memcmp(p, guid.data(), guid.size()) == 0; }

}  // namespace

std::optional<AsfLayout> ReadAsfLayout(AsfInput& input) {
  AsfLayout layout;
  layout.fileSize = input.Size();
  uint8_t head[kHeaderObjectFixedSize];
  if (layout.fileSize < kHeaderObjectFixedSize || !input.ReadAt(0, head) ||
      !IsGuid(head, kHeaderObject))
    return std::nullopt;
  const uint64_t headerSize = U64LE(head + 16);
  if (headerSize < kHeaderObjectFixedSize || headerSize > static_cast<uint64_t>(layout.fileSize)) return std::nullopt;
  layout.headerSize = static_cast<int64_t>(headerSize);

  for (int64_t pos = kHeaderObjectFixedSize; pos < layout.headerSize;) {
    uint8_t object[kObjectHeaderSize];
    if (layout.headerSize - pos < kObjectHeaderSize || !input.ReadAt(pos, object))
      return std::nullopt;
    const uint64_t size = U64LE(object + 16);
    if (size < kObjectHeaderSize || size > static_cast<uint64_t>(layout.headerSize - pos)) return std::nullopt;
    if (IsGuid(object, kFilePropertiesObject) && size >= kFileSizeFieldOffset + 8)
      layout.fileSizeField = pos + kFileSizeFieldOffset;
    pos += static_cast<int64_t>(size);
  }
  return layout;
}

bool WriteFileSizeField(platform::AnsiFile& file, const AsfLayout& layout) {
  if (!layout.fileSizeField) return true;
  uint8_t size[8];
  for (int i = 0; i < 8; ++i) size[i] = static_cast<uint8_t>(static_cast<uint64_t>(layout.fileSize) >> (8 * i));
  return file.Seek(*layout.fileSizeField) && file.Write(size, sizeof size);
}

}  // namespace wmvcore
