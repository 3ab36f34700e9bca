// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggPageHeader.h"

#include <numeric>

#include "Bytes.h"

namespace trackmeta::ogg {
namespace {

// Gives access to the fields of a page header held as raw bytes, and computes the checksum over
// header and body. Multi-byte fields are little-endian in the array, so a change to one is at once
// part of what Written returns. Any such change makes the stored checksum stale until
// SetPageChecksum runs again.
constexpr uint32_t kCrcPolynomial = 0x04C11DB7;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < table.size(); ++i) {
    uint32_t r = i << 24;
    // For i = 1, seven shifts bring the bit to the top and the eighth shifts it out, leaving the
    // polynomial itself as table[1].
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ kCrcPolynomial : (r << 1);
    table[i] = r;
  }
  return table;
}

static constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

bool OggPageHeader::HasCapturePattern() const { return bytes::HasTagAt(Bytes, 0, "OggS"); }

uint64_t OggPageHeader::GranulePosition() const { return bytes::U64LE(Bytes.data() + 6); }

uint32_t OggPageHeader::Serial() const { return bytes::U32LE(Bytes.data() + kSerialOffset); }

uint32_t OggPageHeader::Sequence() const { return bytes::U32LE(Bytes.data() + kSequenceOffset); }

void OggPageHeader::SetSequence(uint32_t sequence) { bytes::PutU32LE(Bytes.data() + kSequenceOffset, sequence); }

int64_t OggPageHeader::BodySize() const {
  const auto lacing = std::span(Bytes).subspan(kPageFixedHeaderSize, SegmentCount());
  // The int64_t start value sets the type of the sum; a uint8_t one would wrap at 256.
  return std::accumulate(lacing.begin(), lacing.end(), int64_t{0});
}

void OggPageHeader::SetChecksum(uint32_t crc) { bytes::PutU32LE(Bytes.data() + kChecksumOffset, crc); }

OggPageHeader ReadPageHeader(ByteSource& source, int64_t offset) {
  OggPageHeader header;
  source.ReadAt(offset, header.Bytes.data(), header.Bytes.size());
  return header;
}

uint32_t OggCrcUpdate(uint32_t crc, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ b) & 0xFF];
  return crc;
}

void SetPageChecksum(OggPageHeader& header, std::initializer_list<std::span<const uint8_t>> body) {
  // Written includes the checksum field, so an old value left there would enter the new sum.
  header.SetChecksum(0);
  uint32_t crc = OggCrcUpdate(0, header.Written());
  for (auto piece : body) crc = OggCrcUpdate(crc, piece);
  header.SetChecksum(crc);
}

}  // namespace trackmeta::ogg
