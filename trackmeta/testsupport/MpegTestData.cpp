// SPDX-License-Identifier: GPL-3.0-or-later
#include "trackmeta/testsupport/MpegTestData.h"

#include <algorithm>

#include "testsupport/TestData.h"

#include "trackmeta/testsupport/ID3TagBytes.h"

namespace trackmeta::mpeg::testing {
namespace {

// Builds MPEG test input in memory: plain frame streams, first frames that carry a Xing or VBRI
// header, and ID3v1 tags. The larger builders start from a zero-filled string of the final size
// and overwrite fields at fixed positions, so whatever they do not set stays zero. The results are
// plain strings that a test can join in file order.
void PutBigEndian(std::string& out, size_t at, uint32_t value) {
  out.replace(at, 4, trackmeta::id3::testing::BigEndian32(value));
}

// Replaces just as many bytes as it inserts, so the tag keeps its length: longer text is cut at
// `width`, shorter text leaves the zeros behind it.
void PutField(std::string& tag, size_t at, std::string_view text, size_t width) {
  tag.replace(at, std::min(text.size(), width), text.substr(0, width));
}

}  // namespace

std::filesystem::path Fixture(const std::string& name) {
  return testsupport::TestDataPath("mpeg/" + name);
}

std::string Bytes(const Header& header) { return std::string(header.begin(), header.end()); }

std::string Frames(const Header& header, size_t length, size_t count) {
  std::string frame(length, '\0');
  // The copy is unchecked, so `length` must be at least the header's four bytes.
  std::copy(header.begin(), header.end(), frame.begin());
  std::string out;
  for (size_t i = 0; i < count; ++i) out += frame;
  return out;
}

std::string PadTo(std::string out, size_t size) {
  // Taking the larger size keeps a string already longer than `size` whole.
  out.resize(std::max(out.size(), size), '\0');
  return out;
}

// `offset` counts from the start of the frame, its header included, and the frame needs 128 bytes
// from there on.
std::string XingFrame(const Header& header, size_t length, size_t offset, uint32_t frames,
                      uint32_t bytes) {
  std::string frame = Frames(header, length, 1);
  frame.replace(offset, 4, "Xing");
  // All four flags are set, so the 100-byte seek table is present too: it fills offset + 16 to
  // offset + 115 with zeros, and the quality field ends at offset + 119.
  PutBigEndian(frame, offset + 4, 0x0F);
  PutBigEndian(frame, offset + 8, frames);
  PutBigEndian(frame, offset + 12, bytes);
  frame[offset + 119] = 57;
  frame.replace(offset + 120, 8, "LAME3.99");
  return frame;
}

std::string VbriFrame(const Header& header, size_t length, size_t offset, uint32_t frames,
                      uint32_t bytes) {
  std::string frame = Frames(header, length, 1);
  frame.replace(offset, 4, "VBRI");
  frame[offset + 5] = 1;   // version
  frame[offset + 9] = 75;  // quality, low byte
  // The byte count comes before the frame count here, the reverse of the Xing order.
  PutBigEndian(frame, offset + 10, bytes);
  PutBigEndian(frame, offset + 14, frames);
  return frame;
}

std::string ID3v1Tag(std::string_view title, std::string_view artist, std::string_view album,
                     uint8_t track, uint8_t genre, std::string_view comment) {
  std::string tag(128, '\0');
  tag.replace(0, 3, "TAG");
  PutField(tag, 3, title, 30);
  PutField(tag, 33, artist, 30);
  PutField(tag, 63, album, 30);
  PutField(tag, 93, "2001", 4);
  // 28 bytes end at 124, so byte 125 stays zero; that zero before a nonzero byte 126 marks the
  // latter as a track number.
  PutField(tag, 97, comment, 28);
  tag[126] = static_cast<char>(track);
  tag[127] = static_cast<char>(genre);
  return tag;
}

size_t ID3v2SizeOf(const std::string& file) {
  if (file.compare(0, 3, "ID3") != 0 || file.size() < 10) return 0;
  size_t body = 0;
  // Size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so 267 with the header.
  for (int i = 6; i < 10; ++i) body = (body << 7) | (static_cast<uint8_t>(file[i]) & 0x7F);
  return body + 10;
}

}  // namespace trackmeta::mpeg::testing
