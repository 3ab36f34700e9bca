// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ogg Vorbis streams built byte by byte for the tests, and an independent
// reader of pages and comment packets to check what the library wrote.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/AnsiText.h"

namespace trackmeta::ogg::testing {

using Bytes = std::vector<uint8_t>;

// GBK text written as UTF-8 in the tests.
inline constexpr auto& Gbk = platform::Utf8ToAnsiLossy;

std::string DataFile(const std::string& name);

// Ogg CRC computed bit by bit (not from a table), as a reference.
uint32_t ReferenceOggCrc(std::span<const uint8_t> bytes);

// Lacing values of one packet of `size` bytes that ends on its page.
Bytes LacingFor(size_t size);

// One page with a correct checksum.
Bytes BuildPage(uint64_t granule, uint32_t sequence, const Bytes& lacing, const Bytes& body,
                uint32_t serial = 0x1234);

Bytes IdentificationPacket(uint8_t channels, uint32_t sampleRate, int32_t nominalBitRate);
// Comment packet: id, vendor, fields and the framing bit.
Bytes CommentPacket(const std::string& vendor, const std::vector<std::string>& fields);

struct StreamLayout {
  uint8_t channels = 2;
  uint32_t sampleRate = 44100;
  int32_t nominalBitRate = 128000;
  std::string vendor = "test vendor";
  std::vector<std::string> fields;
  size_t setupSize = 600;  // a setup-header stand-in on the comment's page
};

// Identification page, comment page (comment and setup packets), then
// audio pages of filler up to `totalSize` bytes; the last page carries
// `lastGranule`.
Bytes BuildStream(const StreamLayout& layout, size_t totalSize, uint64_t lastGranule);

// `stream` behind an ID3v2 tag of `tagSize` bytes in all.
Bytes WithId3v2Tag(const Bytes& stream, size_t tagSize);

// A stream whose last page is `lastPageSize` bytes long, behind one small
// audio page of granule 1000; the last page has granule 5000.
Bytes StreamWithFinalPage(size_t lastPageSize);

// A page as found in a file.
struct Page {
  size_t offset = 0;
  size_t headerSize = 0;
  size_t bodySize = 0;
  Bytes lacing;
  uint64_t granule = 0;
  size_t End() const { return offset + headerSize + bodySize; }
};

// Walks pages from `start` while capture patterns follow each other.
std::vector<Page> ReadPages(const Bytes& file, size_t start = 0);
bool PageCrcVerifies(const Bytes& file, const Page& page);

struct ParsedComments {
  std::string vendor;
  std::vector<std::string> fields;  // raw bytes of each field
};
// The comment packet of the stream whose pages are `pages` (second page).
ParsedComments ReadCommentPacket(const Bytes& file, const std::vector<Page>& pages);

Bytes ToBytes(const std::string& text);

}  // namespace trackmeta::ogg::testing
