// SPDX-License-Identifier: GPL-3.0-or-later
// Frame header decoding, frame lengths and the MPEG tables.
#include <gtest/gtest.h>

#include <string>

#include "trackmeta/testsupport/MpegTestData.h"
#include "MpegFrame.h"

namespace trackmeta::mpeg {
namespace {

using trackmeta::mpeg::testing::Header;

// Accepted headers come with their frame length: coefficient x bit rate /
// sample rate, plus the padding.
struct HeaderCase {
  const char* what;
  Header bytes;
  bool accepted;
  // Rejected cases carry 0 here, and the test compares with 0 for them whatever this holds.
  uint16_t length;
};

// GoogleTest finds this through argument lookup and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, AcceptanceAndFrameLength) {
  const HeaderCase& c = GetParam();
  EXPECT_EQ(IsFrameHeader(c.bytes.data()), c.accepted);
  EXPECT_EQ(HeaderFrameLength(c.bytes.data()), c.accepted ? c.length : 0);
  // The decoded route has an expected value only for accepted headers; the two functions that take
  // raw bytes are checked for rejected ones too.
  if (c.accepted) {
    EXPECT_EQ(FrameLength(DecodeFrameHeader(c.bytes.data())), c.length);
  }
}

// Worked through for FF FB 90 00: FB holds the last sync bits, MPEG 1, Layer III and no CRC; 90
// holds bit rate index 9 (128) and sample rate index 0 (44100). 144 x 128000 / 44100 = 417.96, cut
// to 417, and the padding bit in 92 makes it 418. The case names become test names, so they must
// be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderTest,
    ::testing::Values(
        HeaderCase{"mpeg1_l3_128k_44100", {0xFF, 0xFB, 0x90, 0x00}, true, 417},
        HeaderCase{"mpeg1_l3_128k_44100_padded", {0xFF, 0xFB, 0x92, 0x00}, true, 418},
        HeaderCase{"with_crc", {0xFF, 0xFA, 0x90, 0x00}, true, 417},
        HeaderCase{"emphasis_1", {0xFF, 0xFB, 0x90, 0x01}, true, 417},
        HeaderCase{"emphasis_3", {0xFF, 0xFB, 0x90, 0x03}, true, 417},
        HeaderCase{"mpeg1_l3_320k_48000", {0xFF, 0xFB, 0xE4, 0x00}, true, 960},
        HeaderCase{"mpeg2_l3_64k_22050", {0xFF, 0xF3, 0x80, 0x00}, true, 208},
        HeaderCase{"mpeg25_l3_16k_8000", {0xFF, 0xE3, 0x28, 0x64}, true, 144},
        HeaderCase{"mpeg1_l2_64k_48000", {0xFF, 0xFD, 0x44, 0x00}, true, 192},
        HeaderCase{"mpeg25_l2_160k_8000_padded", {0xFF, 0xE5, 0xEA, 0x00}, true, 2881},
        // Layer I counts 4-byte slots: 12 x 128000 / 44100 = 34 slots.
        HeaderCase{"mpeg1_l1_128k_44100", {0xFF, 0xFF, 0x40, 0x00}, true, 136},
        HeaderCase{"mpeg1_l1_128k_44100_padded", {0xFF, 0xFF, 0x42, 0x00}, true, 140},
        HeaderCase{"mpeg1_l1_128k_48000", {0xFF, 0xFF, 0x44, 0x00}, true, 128},
        HeaderCase{"no_sync_byte", {0xFE, 0xFB, 0x90, 0x00}, false, 0},
        HeaderCase{"sync_bits_short", {0xFF, 0xDB, 0x90, 0x00}, false, 0},
        HeaderCase{"reserved_version", {0xFF, 0xEB, 0x90, 0x00}, false, 0},
        HeaderCase{"reserved_layer", {0xFF, 0xF9, 0x90, 0x00}, false, 0},
        HeaderCase{"free_format", {0xFF, 0xFB, 0x00, 0x00}, false, 0},
        HeaderCase{"bit_rate_15", {0xFF, 0xFB, 0xF0, 0x00}, false, 0},
        HeaderCase{"sample_rate_3", {0xFF, 0xFB, 0x9C, 0x00}, false, 0},
        HeaderCase{"emphasis_2", {0xFF, 0xFB, 0x90, 0x02}, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// Every header the bytes can spell (the fourth byte only matters through
// its emphasis bits): the length read straight from the bytes agrees with
// the rates tables and the coefficient, worked out here in whole numbers.
TEST(FrameHeader, LengthFromBytesMatchesRatesForEveryHeader) {
  // Counted so that the loop cannot pass merely because both sides answer 0 everywhere.
  int accepted = 0;
  // FE lacks one sync bit, so none of its headers may be accepted, whatever follows.
  for (int first : {0xFF, 0xFE}) {
    for (int second = 0; second < 256; ++second) {
      for (int third = 0; third < 256; ++third) {
        for (int emphasis = 0; emphasis < 4; ++emphasis) {
          const Header h = {static_cast<uint8_t>(first), static_cast<uint8_t>(second), static_cast<uint8_t>(third),
                            static_cast<uint8_t>(0x40 | emphasis)};
          // Decoding and both table lookups run before any validity check, so they have to cope
          // with reserved versions, layers and indexes.
          const TMPEGFrame f = DecodeFrameHeader(h.data());
          const uint32_t bitRate = TableBitRate(f.VersionID, f.LayerID, f.BitRateID);
          const uint32_t sampleRate = TableSampleRate(f.VersionID, f.SampleRateID);
          // A reserved version, bit rate indexes 0 and 15 and sample rate index 3 need no test of
          // their own: the tables return 0 for them.
          const bool frame = first == 0xFF && (second & 0xE0) == 0xE0 && f.LayerID != kLayerReserved &&
                             bitRate != 0 && sampleRate != 0 && emphasis != 2;
          uint32_t expected = 0;
          if (frame) {
            const uint32_t coefficient = static_cast<uint32_t>(FrameCoefficient(f));
            expected = f.LayerID == kLayer1 ? 4 * (coefficient / 4 * bitRate * 1000 / sampleRate)
                                            : coefficient * bitRate * 1000 / sampleRate;
            expected += static_cast<uint32_t>(FramePadding(f));
            ++accepted;
          }
          // ASSERT stops at the first mismatch; the loop visits 524288 headers, and one broken
          // rule could otherwise flood the log.
          ASSERT_EQ(HeaderFrameLength(h.data()), expected) << std::hex << second << " " << third << " " << emphasis;
          ASSERT_EQ(IsFrameHeader(h.data()), frame) << std::hex << second << " " << third << " " << emphasis;
          if (frame) {
            ASSERT_EQ(FrameLength(f), expected) << std::hex << second << " " << third;
          }
        }
      }
    }
  }
  // 3 versions x 3 layers x 14 bit rates x 3 sample rates, each with and
  // without CRC, padding and private bit, and 3 emphasis values.
  EXPECT_EQ(accepted, 3 * 3 * 14 * 3 * 8 * 3);
}

TEST(FrameHeader, DecodesEveryField) {
  const Header h = {0xFF, 0xFA, 0x93, 0x6D};
  const TMPEGFrame f = DecodeFrameHeader(h.data());
  EXPECT_EQ(f.HeaderBytes, h);
  EXPECT_EQ(f.VersionID, kVersion1);
  EXPECT_EQ(f.LayerID, kLayer3);
  EXPECT_TRUE(f.ProtectionBit);  // bit clear: a CRC follows
  EXPECT_EQ(f.BitRateID, 9);
  EXPECT_EQ(f.SampleRateID, 0);
  EXPECT_TRUE(f.PaddingBit);
  EXPECT_TRUE(f.PrivateBit);
  EXPECT_EQ(f.ModeID, 1);
  EXPECT_EQ(f.ModeExtensionID, 2);
  EXPECT_TRUE(f.CopyrightBit);
  EXPECT_TRUE(f.OriginalBit);
  EXPECT_EQ(f.EmphasisID, 1);
  // Decoding alone leaves Found unset.
  EXPECT_FALSE(f.Found);

  // The opposite flag values, so that a field stuck at true would show. The temporary array lives
  // until the call returns.
  const TMPEGFrame plain = DecodeFrameHeader(std::array<uint8_t, 4>{0xFF, 0xE3, 0x28, 0xC0}.data());
  EXPECT_EQ(plain.VersionID, kVersion25);
  EXPECT_FALSE(plain.ProtectionBit);
  EXPECT_FALSE(plain.PaddingBit);
  EXPECT_EQ(plain.ModeID, kModeMono);
}

TEST(FrameTables, BitRatesSampleRatesAndModes) {
  EXPECT_EQ(TableBitRate(kVersion1, kLayer1, 14), 448);
  EXPECT_EQ(TableBitRate(kVersion1, kLayer2, 14), 384);
  EXPECT_EQ(TableBitRate(kVersion1, kLayer3, 14), 320);
  EXPECT_EQ(TableBitRate(kVersion1, kLayer3, 1), 32);
  EXPECT_EQ(TableBitRate(kVersion2, kLayer1, 14), 256);
  EXPECT_EQ(TableBitRate(kVersion2, kLayer3, 1), 8);
  EXPECT_EQ(TableBitRate(kVersion25, kLayer2, 14), 160);
  // 0 means no usable rate, which the exhaustive test above relies on to reject a header.
  for (uint16_t id : {uint16_t{0}, uint16_t{15}}) EXPECT_EQ(TableBitRate(kVersion1, kLayer3, id), 0) << id;
  EXPECT_EQ(TableBitRate(kVersionReserved, kLayer3, 9), 0);
  EXPECT_EQ(TableBitRate(kVersion1, kLayerReserved, 9), 0);

  EXPECT_EQ(TableSampleRate(kVersion1, 0), 44100);
  EXPECT_EQ(TableSampleRate(kVersion2, 1), 24000);
  EXPECT_EQ(TableSampleRate(kVersion25, 2), 8000);
  EXPECT_EQ(TableSampleRate(kVersion1, 3), 0);
  EXPECT_EQ(TableSampleRate(kVersionReserved, 0), 0);

  EXPECT_EQ(ChannelModeName(0), "Stereo");
  EXPECT_EQ(ChannelModeName(2), "Dual Channel");
  EXPECT_EQ(ChannelModeName(kModeMono), "Mono");
  EXPECT_EQ(ChannelModeName(kModeUnknown), "Unknown");
  // Values beyond the known modes must also get a name, not index past a table.
  EXPECT_EQ(ChannelModeName(255), "Unknown");
}

}  // namespace
}  // namespace trackmeta::mpeg
