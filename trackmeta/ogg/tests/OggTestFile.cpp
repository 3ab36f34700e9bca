// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggTestFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace trackmeta::ogg::testing {
namespace {

// Only the low `size` bytes are kept, lowest first: 300 in four bytes becomes 2C 01 00 00.
void PutLE(Bytes& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// at() throws past the end, so a read beyond the file cannot return a made-up number.
uint64_t GetLE(const Bytes& in, size_t at, int size) {
  uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | in.at(at + i);
  return v;
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A page of exactly `size` bytes (at least 28) holding filler.
Bytes FillerPage(size_t size, uint64_t granule, uint32_t sequence) {
  // Each lacing value covers up to 255 body bytes and takes one byte itself, hence the division by
  // 256, rounded up. 128 bytes give one segment and a body of 100; 284 give two segments, 255 and
  // 0. A page above 65,307 bytes would need more segments than the count byte can hold.
  const size_t segments = (size - 27 + 255) / 256;
  const size_t body = size - 27 - segments;
  Bytes lacing(segments - 1, 255);
  lacing.push_back(static_cast<uint8_t>(body - 255 * (segments - 1)));
  return BuildPage(granule, sequence, lacing, Bytes(body, 0x5A));
}

}  // namespace

std::string DataFile(const std::string& name) { return (std::filesystem::path(OGG_TEST_DATA_DIR) / name).string(); }

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Works from the top bit down, starts at 0 and inverts nothing at the end, unlike zlib's CRC-32.
// The page's checksum field must be zero in the bytes passed.
uint32_t ReferenceOggCrc(std::span<const uint8_t> bytes) {
  uint32_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= uint32_t{b} << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

Bytes LacingFor(size_t size) {
  // The closing value stays below 255 even when nothing is left, as that is what ends a packet:
  // 600 gives 255, 255, 90, and 255 gives 255, 0.
  Bytes lacing(size / 255, 255);
  lacing.push_back(static_cast<uint8_t>(size % 255));
  return lacing;
}

// The lacing is written as given: the caller must make it add up to the body's length and keep it
// to 255 values.
Bytes BuildPage(uint64_t granule, uint32_t sequence, const Bytes& lacing, const Bytes& body, uint32_t serial) {
  Bytes page = ToBytes("OggS");
  page.push_back(0);  // version
  page.push_back(0);  // flags
  PutLE(page, granule, 8);
  PutLE(page, serial, 4);
  PutLE(page, sequence, 4);
  PutLE(page, 0, 4);  // checksum, filled below
  page.push_back(static_cast<uint8_t>(lacing.size()));
  Append(page, lacing);
  Append(page, body);
  // The sum covers the page with its own four bytes still zero, so it is patched in last.
  const uint32_t crc = ReferenceOggCrc(page);
  for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return page;
}

Bytes IdentificationPacket(uint8_t channels, uint32_t sampleRate, int32_t nominalBitRate) {
  Bytes p{1};
  Append(p, ToBytes("vorbis"));
  PutLE(p, 0, 4);
  p.push_back(channels);
  PutLE(p, sampleRate, 4);
  PutLE(p, 0, 4);
  PutLE(p, static_cast<uint32_t>(nominalBitRate), 4);
  PutLE(p, 0, 4);
  p.push_back(0xB8);
  p.push_back(1);
  return p;
}

// Fields go in unchecked and in order, so a test can pass duplicates or items without "=".
Bytes CommentPacket(const std::string& vendor, const std::vector<std::string>& fields) {
  Bytes p{3};
  Append(p, ToBytes("vorbis"));
  PutLE(p, vendor.size(), 4);
  Append(p, ToBytes(vendor));
  PutLE(p, fields.size(), 4);
  for (const auto& f : fields) {
    PutLE(p, f.size(), 4);
    Append(p, ToBytes(f));
  }
  p.push_back(1);
  return p;
}

Bytes BuildStream(const StreamLayout& layout, size_t totalSize, uint64_t lastGranule) {
  const Bytes id = IdentificationPacket(layout.channels, layout.sampleRate, layout.nominalBitRate);
  Bytes file = BuildPage(0, 0, LacingFor(id.size()), id);

  Bytes body = CommentPacket(layout.vendor, layout.fields);
  // The comment's lacing ends below 255, so the setup packet's values can follow in the same
  // table; together they must not exceed 255 values.
  Bytes lacing = LacingFor(body.size());
  Append(lacing, LacingFor(layout.setupSize));
  Bytes setup(layout.setupSize, 0x05);
  const std::string setupId("\x05vorbis");
  std::copy_n(setupId.begin(), std::min(setup.size(), setupId.size()), setup.begin());
  Append(body, setup);
  Append(file, BuildPage(0, 1, lacing, body));

  if (totalSize <= file.size()) return file;
  // Filler pages up to a small last page that carries the granule.
  constexpr size_t kMaxPage = 27 + 255 + 255 * 255;
  constexpr size_t kLastPage = 128;
  // A total beyond the headers must leave room for these 128 bytes, as the sizes are unsigned.
  // With the default layout and 4,000,000 bytes, the headers take 716, followed by 61 full pages,
  // one of 15,429 and the last of 128.
  const size_t fillerEnd = totalSize - kLastPage;
  uint32_t sequence = 2;
  while (fillerEnd - file.size() > kMaxPage + 28) Append(file, FillerPage(kMaxPage, lastGranule / 2, sequence++));
  const size_t rest = fillerEnd - file.size();
  // A full page here could leave a gap too small for another page, so the rest is halved: 65,308
  // becomes two pages of 32,654.
  if (rest > kMaxPage) {
    Append(file, FillerPage(rest / 2, lastGranule / 2, sequence++));
    Append(file, FillerPage(fillerEnd - file.size(), lastGranule / 2, sequence++));
  } else if (rest >= 28) {
    Append(file, FillerPage(rest, lastGranule / 2, sequence++));
  } else if (rest > 0) {
    ADD_FAILURE() << "no page fits in " << rest << " bytes";
  }
  Append(file, FillerPage(kLastPage, lastGranule, sequence));
  return file;
}

Bytes WithId3v2Tag(const Bytes& stream, size_t tagSize) {
  // The size field leaves out the 10-byte header and holds 7 bits per byte: a tag of 2048 bytes
  // stores 2038 as 0, 0, 15, 118.
  const size_t body = tagSize - 10;
  // Sized once for tag and stream: growing a 10-byte vector trips a false
  // bounds warning in GCC's optimiser.
  Bytes file(tagSize + stream.size(), 0);
  const uint8_t header[] = {'I', 'D', '3', 3, 0, 0, static_cast<uint8_t>((body >> 21) & 0x7F),
                            static_cast<uint8_t>((body >> 14) & 0x7F), static_cast<uint8_t>((body >> 7) & 0x7F),
                            static_cast<uint8_t>(body & 0x7F)};
  std::copy(std::begin(header), std::end(header), file.begin());
  std::copy(stream.begin(), stream.end(), file.begin() + static_cast<std::ptrdiff_t>(tagSize));
  return file;
}

Bytes StreamWithFinalPage(size_t lastPageSize) {
  Bytes file = BuildStream(StreamLayout{}, 0, 0);
  Append(file, BuildPage(1000, 2, {100}, Bytes(100, 0x5A)));
  Append(file, FillerPage(lastPageSize, 5000, 3));
  return file;
}

// Returns whole pages only, ending quietly at the first one cut short by the end of the file.
// Checksums are left to PageCrcVerifies.
std::vector<Page> ReadPages(const Bytes& file, size_t start) {
  std::vector<Page> pages;
  size_t at = start;
  while (at + 27 <= file.size() && std::memcmp(file.data() + at, "OggS", 4) == 0) {
    Page page;
    page.offset = at;
    const size_t segments = file[at + 26];
    if (at + 27 + segments > file.size()) break;
    page.headerSize = 27 + segments;
    page.lacing.assign(file.begin() + at + 27, file.begin() + at + 27 + segments);
    for (uint8_t v : page.lacing) page.bodySize += v;
    page.granule = GetLE(file, at + 6, 8);
    if (page.End() > file.size()) break;
    pages.push_back(page);
    at = page.End();
  }
  return pages;
}

bool PageCrcVerifies(const Bytes& file, const Page& page) {
  // A copy, because the checksum field must be zeroed before the sum is taken again.
  Bytes copy(file.begin() + page.offset, file.begin() + page.End());
  const uint32_t stored = static_cast<uint32_t>(GetLE(copy, 22, 4));
  std::memset(copy.data() + 22, 0, 4);
  return ReferenceOggCrc(copy) == stored;
}

ParsedComments ReadCommentPacket(const Bytes& file, const std::vector<Page>& pages) {
  ParsedComments out;
  if (pages.size() < 2) {
    ADD_FAILURE() << "no second page";
    return out;
  }
  const Page& page = pages[1];
  // Skips the packet type and "vorbis" unchecked. Reading runs straight on from here, so the whole
  // comment packet must lie on the second page.
  size_t at = page.offset + page.headerSize + 7;
  // Each call moves `at` past one length and its text, so the calls must follow the order of the
  // packet.
  auto field = [&]() {
    const size_t length = GetLE(file, at, 4);
    std::string text(file.begin() + at + 4, file.begin() + at + 4 + length);
    at += 4 + length;
    return text;
  };
  out.vendor = field();
  const size_t count = GetLE(file, at, 4);
  at += 4;
  for (size_t i = 0; i < count; ++i) out.fields.push_back(field());
  EXPECT_EQ(file.at(at), 1) << "framing bit";
  return out;
}

}  // namespace trackmeta::ogg::testing
