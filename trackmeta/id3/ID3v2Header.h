// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 10-byte ID3v2 tag header and the size arithmetic shared by reading and
// writing.
#include <array>
#include <cstdint>

namespace trackmeta::id3 {

inline constexpr int64_t kTagHeaderSize = 10;
inline constexpr uint8_t kFlagUnsynchronisation = 0x80;
inline constexpr uint8_t kFlagExtendedHeader = 0x40;
inline constexpr uint8_t kFlagFooter = 0x10;
inline constexpr int64_t kFooterSize = 10;
// The largest number four syncsafe bytes hold.
inline constexpr uint32_t kSyncsafeMax = (1u << 28) - 1;

using TagHeaderBytes = std::array<uint8_t, kTagHeaderSize>;

inline bool HasID3Mark(const TagHeaderBytes& h) { return h[0] == 'I' && h[1] == 'D' && h[2] == '3'; }
inline uint8_t MajorVersion(const TagHeaderBytes& h) { return h[3]; }
inline uint8_t HeaderFlags(const TagHeaderBytes& h) { return h[5]; }

// Four bytes of seven bits each, most significant first. The top bits are
// not masked off: the tag size is taken that way, and callers that need a
// true syncsafe number check IsSyncsafe first.
inline uint32_t SyncsafeValue(const uint8_t* p) {
  return (uint32_t{p[0]} << 21) + (uint32_t{p[1]} << 14) + (uint32_t{p[2]} << 7) + p[3];
}
inline bool IsSyncsafe(const uint8_t* p) { return ((p[0] | p[1] | p[2] | p[3]) & 0x80) == 0; }
inline void PutSyncsafe(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((value >> (21 - 7 * i)) & 0x7F);
}

// Total bytes of the tag (header, body, footer), or 0 when the tag claims
// more bytes than the file has.
inline int64_t TagSizeFromHeader(const TagHeaderBytes& h, int64_t fileSize) {
  int64_t size = int64_t{SyncsafeValue(h.data() + 6)} + kTagHeaderSize;
  if (HeaderFlags(h) & kFlagFooter) size += kFooterSize;
  return size > fileSize ? 0 : size;
}

}  // namespace trackmeta::id3
