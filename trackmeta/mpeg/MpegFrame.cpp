// SPDX-License-Identifier: GPL-3.0-or-later
#include "MpegFrame.h"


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

constexpr const std::array<uint16_t, 16>* BitRateRow(uint8_t versionID, uint8_t layerID) {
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

// The header's fields, read where they lie.
uint8_t VersionBits(const uint8_t* header) { return (header[1] >> 3) & 0x03; }
uint8_t LayerBits(const uint8_t* header) { return (header[1] >> 1) & 0x03; }
uint8_t BitRateBits(const uint8_t* header) { return header[2] >> 4; }
uint8_t SampleRateBits(const uint8_t* header) { return (header[2] >> 2) & 0x03; }
uint8_t EmphasisBits(const uint8_t* header) { return header[3] & 0x03; }

constexpr int Coefficient(uint8_t versionID, uint8_t layerID) {
  if (layerID == kLayer1) return 48;
  if (layerID == kLayer3 && versionID != kVersion1) return 72;
  return 144;
}

constexpr int PaddingBytes(uint8_t layerID) { return layerID == kLayer1 ? 4 : 1; }

// Index of a frame length: version, layer, bit rate, sample rate and padding
// in the order and width the header keeps them.
constexpr size_t LengthKey(uint8_t versionID, uint8_t layerID, uint16_t bitRateID, uint16_t sampleRateID,
                           bool padded) {
  return (size_t{versionID} << 9) | (size_t{layerID} << 7) | (size_t{bitRateID} << 3) |
         (size_t{sampleRateID} << 1) | (padded ? 1 : 0);
}

// Frame length in bytes for every combination, 0 where the rates are not
// usable. Layer I frames are counted in 4-byte slots: 12 x rate / sample
// rate whole slots. At 44100 Hz and its halves this is up to 3 bytes less
// than the plain byte count, which would never land on the next frame. The
// largest frame (Layer II, 160 kbit/s at 8000 Hz) is 2881 bytes.
constexpr FrameLengthTable MakeFrameLengths() {
  FrameLengthTable lengths{};
  for (uint8_t version = 0; version < 4; ++version) {
    for (uint8_t layer = 0; layer < 4; ++layer) {
      const auto* row = BitRateRow(version, layer);
      if (row == nullptr) continue;
      for (uint16_t rateID = 0; rateID < 16; ++rateID) {
        for (uint16_t sampleRateID = 0; sampleRateID < 4; ++sampleRateID) {
          const uint32_t bitRate = (*row)[rateID];
          const uint32_t sampleRate = kSampleRates[version][sampleRateID];
          if (bitRate == 0 || sampleRate == 0) continue;
          const uint32_t coefficient = Coefficient(version, layer);
          const uint32_t bytes = layer == kLayer1 ? 4 * (coefficient / 4 * bitRate * 1000 / sampleRate)
                                                  : coefficient * bitRate * 1000 / sampleRate;
          const uint32_t padding = PaddingBytes(layer);
          lengths[LengthKey(version, layer, rateID, sampleRateID, false)] = static_cast<uint16_t>(bytes);
          lengths[LengthKey(version, layer, rateID, sampleRateID, true)] = static_cast<uint16_t>(bytes + padding);
        }
      }
    }
  }
  return lengths;
}

}  // namespace

constinit const FrameLengthTable kFrameLengths = MakeFrameLengths();

bool IsFrameHeader(const uint8_t* header) { return HeaderFrameLength(header) != 0; }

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

int FrameCoefficient(const TMPEGFrame& frame) { return Coefficient(frame.VersionID, frame.LayerID); }

int FramePadding(const TMPEGFrame& frame) { return frame.PaddingBit ? PaddingBytes(frame.LayerID) : 0; }

uint16_t FrameLength(const TMPEGFrame& frame) {
  if (frame.VersionID > 3 || frame.LayerID > 3 || frame.BitRateID > 15 || frame.SampleRateID > 3) return 0;
  return kFrameLengths[LengthKey(frame.VersionID, frame.LayerID, frame.BitRateID, frame.SampleRateID,
                                 frame.PaddingBit)];
}

}  // namespace trackmeta::mpeg
