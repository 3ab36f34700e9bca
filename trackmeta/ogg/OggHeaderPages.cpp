// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggHeaderPages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "OggPageHeader.h"
#include "Bytes.h"

namespace trackmeta::ogg {
namespace {

// Converts between the header pages behind the identification page and the two packets they carry.
// ReadHeaderPackets joins segments into the comment packet and then the setup packet, guided by
// the lacing values; LayOutHeaderPages cuts two packets into segments and packs those into new
// pages. A save reads with the first, replaces the comment packet, and hands the setup packet,
// serial and first sequence number on to the second.
constexpr std::string_view kSetupHeaderId{"\x05vorbis", 7};
// Header packets larger than this are not taken for real ones (a cover
// picture of some megabytes is usual; a gigabyte is a broken file).
constexpr size_t kMaxHeaderPacketSize = 64u << 20;

}  // namespace

std::optional<HeaderPackets> ReadHeaderPackets(ByteSource& source, int64_t secondPagePos) {
  HeaderPackets packets;
  std::vector<uint8_t>* current = &packets.Comment;
  int64_t pos = secondPagePos;
  while (true) {
    const OggPageHeader page = ReadPageHeader(source, pos);
    const int64_t bodyPos = pos + static_cast<int64_t>(page.Size());
    // A header that itself runs past the end makes the difference negative, which is below even an
    // empty body's size, so that case is refused here too.
    if (!page.HasCapturePattern() || source.Size() - bodyPos < page.BodySize()) return std::nullopt;
    const uint32_t serial = page.Serial();
    if (packets.PageCount == 0) {
      packets.Serial = serial;
      packets.FirstSequence = page.Sequence();
    } else if (serial != packets.Serial) {
      return std::nullopt;
    }
    ++packets.PageCount;
    int64_t segmentPos = bodyPos;
    for (size_t index = 1; index <= page.SegmentCount(); ++index) {
      // A packet after the setup header on its last page.
      if (current == nullptr) return std::nullopt;
      const uint8_t value = page.LacingValue(index);
      const size_t at = current->size();
      // Tested before the resize, and for each packet by itself, so neither vector grows past the
      // limit.
      if (at + value > kMaxHeaderPacketSize) return std::nullopt;
      current->resize(at + value);
      if (!source.ReadExactAt(segmentPos, std::span(*current).subspan(at))) return std::nullopt;
      segmentPos += value;
      // A 600-byte comment packet has the values 255, 255, 90, and the 90 moves on to the setup
      // packet. A page that ends with 255 leaves `current` as it is, so the next page's first
      // segment is appended to the same packet.
      if (value < kFullLacingValue) current = current == &packets.Comment ? &packets.Setup : nullptr;
    }
    pos = segmentPos;
    if (current == nullptr) break;
  }
  const std::span<const uint8_t> setup(packets.Setup);
  if (!bytes::HasTagAt(setup, 0, kSetupHeaderId)) return std::nullopt;
  packets.PagesEnd = pos;
  return packets;
}

std::vector<std::vector<uint8_t>> LayOutHeaderPages(const std::vector<uint8_t>& comment,
                                                    const std::vector<uint8_t>& setup, uint32_t serial,
                                                    uint32_t firstSequence) {
  // Every lacing value with the bytes it stands for, and whether a packet
  // begins with it.
  struct Segment {
    // Points into the caller's vectors; nothing is copied until the page bodies are put together
    // below.
    const uint8_t* data;
    uint8_t size;
    bool startsPacket;
  };
  std::vector<Segment> segments;
  for (const std::vector<uint8_t>* packet : {&comment, &setup}) {
    size_t offset = 0;
    bool first = true;
    // The body runs at least once, so an empty packet still gets one value of 0. 600 bytes give
    // 255, 255, 90, and 510 give 255, 255, 0.
    do {
      const auto size = static_cast<uint8_t>(std::min<size_t>(packet->size() - offset, kFullLacingValue));
      segments.push_back({packet->data() + offset, size, first});
      offset += size;
      first = false;
      // A packet whose size is a multiple of 255 ends with a value of 0.
    } while (offset < packet->size() || segments.back().size == kFullLacingValue);
  }

  std::vector<std::vector<uint8_t>> pages;
  // 600 segments make pages of 255, 255 and 90.
  for (size_t start = 0; start < segments.size(); start += kMaxLacingValues) {
    const size_t count = std::min(kMaxLacingValues, segments.size() - start);
    OggPageHeader header;
    std::copy_n("OggS", 4, header.Bytes.begin());
    header.Bytes[OggPageHeader::kFlagsOffset] = segments[start].startsPacket ? 0 : OggPageHeader::kContinuedPacket;
    bytes::PutU32LE(header.Bytes.data() + OggPageHeader::kSerialOffset, serial);
    header.SetSequence(firstSequence + static_cast<uint32_t>(pages.size()));
    header.Bytes[OggPageHeader::kSegmentCountOffset] = static_cast<uint8_t>(count);
    std::vector<uint8_t> body;
    for (size_t i = 0; i < count; ++i) {
      header.Bytes[kPageFixedHeaderSize + i] = segments[start + i].size;
      body.insert(body.end(), segments[start + i].data, segments[start + i].data + segments[start + i].size);
    }
    // Comes last because the checksum covers the flags, serial, sequence number and lacing values
    // set above.
    SetPageChecksum(header, {body});
    std::vector<uint8_t> page(header.Written().begin(), header.Written().end());
    page.insert(page.end(), body.begin(), body.end());
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace trackmeta::ogg
