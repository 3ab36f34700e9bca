// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 4-byte MPEG audio frame header (MPEG-1, MPEG-2, MPEG-2.5; Layers I to
// III): the plausibility test, its decoded fields and what follows from them
// (bit rate, sample rate, frame length, channel mode).
#include <array>
#include <cstdint>
#include <string_view>

namespace trackmeta {

// The first confirmed frame of a stream and its decoded header.
struct TMPEGFrame {
  bool Found = false;
  int32_t Position = 0;  // index in the search window where the header begins
  uint16_t Size = 0;     // frame length in bytes
  std::array<uint8_t, 4> HeaderBytes{};
  uint8_t VersionID = 0;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
  uint8_t LayerID = 0;    // 0 reserved, 1 Layer III, 2 Layer II, 3 Layer I
  bool ProtectionBit = false;  // a CRC follows the header
  uint16_t BitRateID = 0;
  uint16_t SampleRateID = 0;
  bool PaddingBit = false;
  bool PrivateBit = false;
  uint8_t ModeID = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  uint8_t ModeExtensionID = 0;
  bool CopyrightBit = false;
  bool OriginalBit = false;
  uint8_t EmphasisID = 0;
};

namespace mpeg {

inline constexpr uint8_t kVersion25 = 0;
inline constexpr uint8_t kVersionReserved = 1;
inline constexpr uint8_t kVersion2 = 2;
inline constexpr uint8_t kVersion1 = 3;

inline constexpr uint8_t kLayerReserved = 0;
inline constexpr uint8_t kLayer3 = 1;
inline constexpr uint8_t kLayer2 = 2;
inline constexpr uint8_t kLayer1 = 3;

inline constexpr uint8_t kModeMono = 3;
inline constexpr uint8_t kModeUnknown = 4;

// True when the four bytes at `header` can begin a frame. Only the fixed
// fields are checked (sync, no reserved version/layer/rate/emphasis, no free
// format); the CRC is ignored.
bool IsFrameHeader(const uint8_t* header);

// Splits four header bytes into their fields; Found, Position and Size are
// left cleared.
TMPEGFrame DecodeFrameHeader(const uint8_t* header);

// Bit rate in kbit/s from the table; 0 for free format, index 15 and
// reserved version or layer.
uint16_t TableBitRate(uint8_t versionID, uint8_t layerID, uint16_t bitRateID);
// Sample rate in Hz; 0 for index 3 and the reserved version.
uint16_t TableSampleRate(uint8_t versionID, uint16_t sampleRateID);
// "Stereo", "Joint Stereo", "Dual Channel", "Mono"; "Unknown" from 4 on.
std::string_view ChannelModeName(uint8_t modeID);

// Samples per frame / 8: 48 for Layer I, 144 for Layer II and MPEG-1
// Layer III, 72 for Layer III of MPEG-2 and MPEG-2.5.
int FrameCoefficient(const TMPEGFrame& frame);
// Padding bytes the frame adds: 4 for Layer I, 1 otherwise, 0 when clear.
int FramePadding(const TMPEGFrame& frame);
// Frame length in bytes; 0 when the header's rates are not usable.
uint16_t FrameLength(const TMPEGFrame& frame);

// Frame lengths by version, layer, bit rate, sample rate and padding bit,
// in the order the header keeps them; 0 where the rates are not usable.
using FrameLengthTable = std::array<uint16_t, 2048>;
extern const FrameLengthTable kFrameLengths;

// The length of the frame the four bytes at `header` begin, straight from
// the bytes; 0 when IsFrameHeader would refuse them. (Inline: the frame
// search calls it at every candidate.)
inline uint16_t HeaderFrameLength(const uint8_t* header) {
  if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0 || (header[3] & 0x03) == 2) return 0;
  return kFrameLengths[static_cast<size_t>(((header[1] & 0x1E) << 6) | (header[2] >> 1))];
}

}  // namespace mpeg
}  // namespace trackmeta
