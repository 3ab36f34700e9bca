// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte builders for the MPEG tests: synthetic frame streams, Xing/VBRI
// frames and ID3v1 tags, plus the paths of the encoded fixtures. ID3v2 tags
// are built with the ID3 tests' builders (ID3TagBytes.h).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trackmeta/testsupport/ID3TagBytes.h"

namespace trackmeta::mpeg::testing {

using Header = std::array<uint8_t, 4>;

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz: 417-byte frames.
inline constexpr Header kMpeg1Layer3Stereo128 = {0xFF, 0xFB, 0x90, 0x00};
inline constexpr Header kMpeg1Layer3Mono128 = {0xFF, 0xFB, 0x90, 0xC0};
inline constexpr size_t kFrame128Length = 417;

std::filesystem::path Fixture(const std::string& name);

using trackmeta::id3::testing::Span;

// The four header bytes as a string (they hold zero bytes).
std::string Bytes(const Header& header);

// `count` frames of `length` bytes: each the header, then zero bytes.
std::string Frames(const Header& header, size_t length, size_t count);
// `out` grown with zero bytes to `size`.
std::string PadTo(std::string out, size_t size);
// A first frame of `length` bytes holding a Xing header (frame and byte
// counts, quality, vendor) or a VBRI header at `offset`.
std::string XingFrame(const Header& header, size_t length, size_t offset, uint32_t frames,
                      uint32_t bytes);
std::string VbriFrame(const Header& header, size_t length, size_t offset, uint32_t frames,
                      uint32_t bytes);

// A 128-byte ID3v1.1 tag of the year 2001 (track 0 gives ID3v1.0).
std::string ID3v1Tag(std::string_view title, std::string_view artist, std::string_view album,
                     uint8_t track, uint8_t genre = 255, std::string_view comment = {});

// The ID3v2 tag's total size from its header (0 without a tag).
size_t ID3v2SizeOf(const std::string& file);

}  // namespace trackmeta::mpeg::testing
