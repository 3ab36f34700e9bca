// SPDX-License-Identifier: GPL-3.0-or-later
#include "MpegFrame.h"

#include <cmath>

namespace trackmeta::mpeg {
namespace {

// Bit rates in kbit/s by BitRateID 0..15 (0 = free format, 15 = bad).
// MPEG-1 (ISO/IEC 11172-3), per layer.
static constexpr std::array<uint16_t, 16> kMpeg1Layer1 = {
    0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0};
static constexpr std::array<uint16_t, 16> kMpeg1Layer2 = {
    0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
static constexpr std::array<uint16_t, 16> kMpeg1Layer3 = {
    0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
// MPEG-2 (ISO/IEC 13818-3), also used by MPEG-2.5.
static constexpr std::array<uint16_t, 16> kMpeg2Layer1 = {
    0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0};
static constexpr std::array<uint16_t, 16> kMpeg2Layer2And3 = {
    0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};

// Sample rates in Hz by VersionID (0 MPEG-2.5, 1 reserved, 2 MPEG-2,
// 3 MPEG-1) and SampleRateID (3 reserved).
static constexpr std::array<std::array<uint16_t, 4>, 4> kSampleRates = {{
    {11025, 12000, 8000, 0},
    {0, 0, 0, 0},
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
}};

static constexpr std::array<std::string_view, 5> kChannelModes = {
    "Stereo", "Joint Stereo", "Dual Channel", "Mono", "Unknown"};

const std::array<uint16_t, 16>* BitRateRow(uint8_t versionID, uint8_t layerID) {
  if (versionID == kVersion1) {
    switch (layerID) {
      case kLayer1: return &kMpeg1Layer1;
      case kLayer2: return &kMpeg1Layer2;
      case kLayer3: return &kMpeg1Layer3;
      default: return nullptr;
    }
  }
  if (versionID == kVersion2 || versionID == kVersion25) {
    switch (layerID) {
      case kLayer1: return &kMpeg2Layer1;
      case kLayer2:
      case kLayer3: return &kMpeg2Layer2And3;
      default: return nullptr;
    }
  }
  return nullptr;
}

// The header's fields that decide whether it is one, read where they lie
// (the check runs on many candidates that are not).
uint8_t VersionBits(const uint8_t* header) { return (header[1] >> 3) & 0x03; }
uint8_t LayerBits(const uint8_t* header) { return (header[1] >> 1) & 0x03; }
uint8_t BitRateBits(const uint8_t* header) { return header[2] >> 4; }
uint8_t SampleRateBits(const uint8_t* header) { return (header[2] >> 2) & 0x03; }
uint8_t EmphasisBits(const uint8_t* header) { return header[3] & 0x03; }

}  // namespace

bool IsFrameHeader(const uint8_t* header) {
  if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0) return false;
  const uint8_t bitRate = BitRateBits(header);
  return VersionBits(header) != kVersionReserved && LayerBits(header) != kLayerReserved && bitRate != 0 &&
         bitRate != 15 && SampleRateBits(header) != 3 && EmphasisBits(header) != 2;
}

TMPEGFrame DecodeFrameHeader(const uint8_t* header) {
  TMPEGFrame f;
  for (size_t i = 0; i < f.HeaderBytes.size(); ++i) f.HeaderBytes[i] = header[i];
  f.VersionID = VersionBits(header);
  f.LayerID = LayerBits(header);
  f.ProtectionBit = (header[1] & 0x01) == 0;
  f.BitRateID = BitRateBits(header);
  f.SampleRateID = SampleRateBits(header);
  f.PaddingBit = (header[2] & 0x02) != 0;
  f.PrivateBit = (header[2] & 0x01) != 0;
  f.ModeID = header[3] >> 6;
  f.ModeExtensionID = (header[3] >> 4) & 0x03;
  f.CopyrightBit = (header[3] & 0x08) != 0;
  f.OriginalBit = (header[3] & 0x04) != 0;
  f.EmphasisID = EmphasisBits(header);
  return f;
}

uint16_t TableBitRate(uint8_t versionID, uint8_t layerID, uint16_t bitRateID) {
  const auto* row = BitRateRow(versionID, layerID);
  return row != nullptr && bitRateID < row->size() ? (*row)[bitRateID] : 0;
}

uint16_t TableSampleRate(uint8_t versionID, uint16_t sampleRateID) {
  if (versionID >= kSampleRates.size() || sampleRateID >= kSampleRates[0].size()) return 0;
  return kSampleRates[versionID][sampleRateID];
}

std::string_view ChannelModeName(uint8_t modeID) {
  return kChannelModes[modeID < kChannelModes.size() ? modeID : kModeUnknown];
}

int FrameCoefficient(const TMPEGFrame& frame) {
  if (frame.LayerID == kLayer1) return 48;
  if (frame.LayerID == kLayer3 && frame.VersionID != kVersion1) return 72;
  return 144;
}

int FramePadding(const TMPEGFrame& frame) {
  if (!frame.PaddingBit) return 0;
  return frame.LayerID == kLayer1 ? 4 : 1;
}

uint16_t FrameLength(const TMPEGFrame& frame) {
  const uint16_t bitRate = TableBitRate(frame.VersionID, frame.LayerID, frame.BitRateID);
  const uint16_t sampleRate = TableSampleRate(frame.VersionID, frame.SampleRateID);
  if (bitRate == 0 || sampleRate == 0) return 0;
  // Layer I frames are counted in 4-byte slots: 12 x rate / sample rate
  // whole slots. At 44100 Hz and its halves this is up to 3 bytes less than
  // the plain byte count, which would never land on the next frame.
  const double bytes =
      frame.LayerID == kLayer1
          ? 4 * std::trunc(FrameCoefficient(frame) / 4 * bitRate * 1000.0 / sampleRate)
          : std::trunc(FrameCoefficient(frame) * bitRate * 1000.0 / sampleRate);
  // The largest frame (Layer II, 160 kbit/s at 8000 Hz) is 2881 bytes.
  return static_cast<uint16_t>(bytes + FramePadding(frame));
}

}  // namespace trackmeta::mpeg
