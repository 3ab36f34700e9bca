// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ogg page headers (RFC 3533) and the page checksum.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

#include "ByteSource.h"

namespace trackmeta::ogg {

inline constexpr size_t kPageFixedHeaderSize = 27;
inline constexpr size_t kMaxLacingValues = 255;
inline constexpr uint8_t kFullLacingValue = 255;

// The fixed 27 bytes of a page header plus room for 255 lacing values, as
// the reader takes them from the file (zero where the file ran short).
struct OggPageHeader {
  static constexpr size_t kFlagsOffset = 5;
  static constexpr size_t kSerialOffset = 14;
  static constexpr size_t kSequenceOffset = 18;
  static constexpr size_t kChecksumOffset = 22;
  static constexpr size_t kSegmentCountOffset = 26;
  // Flag: the page's first segment continues a packet of the page before.
  static constexpr uint8_t kContinuedPacket = 0x01;

  std::array<uint8_t, kPageFixedHeaderSize + kMaxLacingValues> Bytes{};

  bool HasCapturePattern() const;
  uint64_t GranulePosition() const;
  uint32_t Serial() const;
  uint32_t Sequence() const;
  void SetSequence(uint32_t sequence);
  uint8_t SegmentCount() const { return Bytes[kSegmentCountOffset]; }
  // Header length on disk: 27 + segment count.
  size_t Size() const { return kPageFixedHeaderSize + SegmentCount(); }
  // Lacing values are numbered from 1, as in the segment table.
  uint8_t LacingValue(size_t index) const { return Bytes[kPageFixedHeaderSize + index - 1]; }
  // Sum of all lacing values: the size of the page body.
  int64_t BodySize() const;
  std::span<const uint8_t> Written() const { return {Bytes.data(), Size()}; }
  void SetChecksum(uint32_t crc);
};

// Copies the bytes of `from` at `at` into `out`, as far as `from` has
// them; the rest of `out` is zero.
inline void CopyOrZero(std::span<const uint8_t> from, size_t at, std::span<uint8_t> out) {
  const size_t count = at < from.size() ? std::min(out.size(), from.size() - at) : 0;
  if (count > 0) std::memcpy(out.data(), from.data() + at, count);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), uint8_t{0});
}

// Reads a page header at `offset`; bytes the source lacks stay zero.
OggPageHeader ReadPageHeader(ByteSource& source, int64_t offset);

// The Ogg CRC-32 (polynomial 0x04C11DB7, MSB first, initial value 0, no final
// inversion) continued over `bytes`.
uint32_t OggCrcUpdate(uint32_t crc, std::span<const uint8_t> bytes);

// Computes the checksum of a page made of `header` (its checksum field taken
// as 0) and the body pieces in order, and stores it in the header.
void SetPageChecksum(OggPageHeader& header, std::initializer_list<std::span<const uint8_t>> body);

}  // namespace trackmeta::ogg
