// Frame header decoding, frame lengths, the Xing/VBRI and vendor string
// readers and the frame search on in-memory windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MpegTestData.h"
#include "mpeg/FrameSearch.h"
#include "mpeg/MpegFrame.h"
#include "mpeg/VbrHeader.h"

namespace trackmeta::mpeg {
namespace {

using mpegtest::Header;

bytes::ByteSpan Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Accepted headers come with their frame length: coefficient x bit rate /
// sample rate, plus the padding.
struct HeaderCase {
  const char* what;
  Header bytes;
  bool accepted;
  uint16_t length;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, AcceptanceAndFrameLength) {
  const HeaderCase& c = GetParam();
  EXPECT_EQ(IsFrameHeader(c.bytes.data()), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(FrameLength(DecodeFrameHeader(c.bytes.data())), c.length);
  }
}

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
  EXPECT_FALSE(f.Found);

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
  EXPECT_EQ(ChannelModeName(255), "Unknown");
}

TEST(VbrHeader, OffsetDependsOnVersionAndMono) {
  struct Case {
    Header header;
    size_t offset;
  };
  for (const Case& c : {Case{{0xFF, 0xFB, 0x90, 0x00}, 36}, Case{{0xFF, 0xFB, 0x90, 0xC0}, 21},
                        Case{{0xFF, 0xF3, 0x80, 0x40}, 21}, Case{{0xFF, 0xE3, 0x28, 0xC0}, 13}}) {
    EXPECT_EQ(VbrHeaderOffset(DecodeFrameHeader(c.header.data())), c.offset);
  }
}

TEST(VbrHeader, ReadsXingAndVbriFields) {
  const std::string xing = mpegtest::XingFrame(mpegtest::kMpeg1Layer3Stereo128, 417, 36, 1000, 417000);
  const TVBRHeader x = ReadVbrHeader(Span(xing), 36);
  EXPECT_TRUE(x.Found);
  EXPECT_EQ(x.ID, "Xing");
  EXPECT_EQ(x.Frames, 1000);
  EXPECT_EQ(x.Bytes, 417000);
  EXPECT_EQ(x.Scale, 57);
  EXPECT_EQ(x.VendorID, "LAME3.99");

  const std::string vbri = mpegtest::VbriFrame(mpegtest::kMpeg1Layer3Stereo128, 417, 36, 0x01020304, 0x7FFFFFFF);
  const TVBRHeader v = ReadVbrHeader(Span(vbri), 36);
  EXPECT_TRUE(v.Found);
  EXPECT_EQ(v.ID, "VBRI");
  EXPECT_EQ(v.Frames, 0x01020304);
  EXPECT_EQ(v.Bytes, 0x7FFFFFFF);
  EXPECT_EQ(v.Scale, 75);
  EXPECT_EQ(v.VendorID, "");
}

TEST(VbrHeader, AbsentWhenMisplacedMiscasedOrCut) {
  const std::string xing = mpegtest::XingFrame(mpegtest::kMpeg1Layer3Stereo128, 417, 36, 1000, 417000);
  EXPECT_FALSE(ReadVbrHeader(Span(xing), 21).Found);
  EXPECT_FALSE(ReadVbrHeader(Span(xing), xing.size() + 1).Found);
  std::string lower = xing;
  lower.replace(36, 4, "xing");
  EXPECT_FALSE(ReadVbrHeader(Span(lower), 36).Found);
  // A Xing header whose fields would run past the window is not read.
  const std::vector<uint8_t> cut(xing.begin(), xing.begin() + 36 + 127);
  EXPECT_FALSE(ReadVbrHeader(cut, 36).Found);
  const std::vector<uint8_t> cutVbri(18 + 17, 0);
  EXPECT_FALSE(ReadVbrHeader(cutVbri, 18).Found);
}

std::string EndWindowWith(std::initializer_list<std::pair<size_t, const char*>> texts) {
  std::string window(kSearchWindowSize, '\0');
  for (const auto& [at, text] : texts) window.replace(at, std::string_view(text).size(), text);
  return window;
}

TEST(VendorString, NearestToTheEndWithinFiveFrames) {
  struct Case {
    const char* what;
    std::string window;
    uint16_t frameSize;
    std::string vendor;
  };
  const Case cases[] = {
      {"last_position", EndWindowWith({{3450, "LAME3.99"}}), 100, "LAME3.99"},
      {"nearest_end_wins", EndWindowWith({{3000, "LAME3.90"}, {3300, "LAME3.98"}}), 200, "LAME3.98"},
      {"gogo", EndWindowWith({{3400, "GOGO-ish"}}), 100, "GOGO"},
      {"at_five_frames", EndWindowWith({{2950, "LAME3.97"}}), 100, "LAME3.97"},
      {"beyond_five_frames", EndWindowWith({{2949, "LAME3.97"}}), 100, ""},
      {"too_near_the_end", EndWindowWith({{3451, "LAME"}}), 100, ""},
      {"window_start", EndWindowWith({{0, "LAME3.93"}}), 2000, "LAME3.93"},
      {"none", EndWindowWith({}), 2000, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindVendorString(Span(c.window), c.frameSize), c.vendor) << c.what;
  }
}

TEST(FrameSearch, ConfirmsAHeaderByItsSuccessor) {
  std::string window = mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 8);
  window.resize(kSearchWindowSize);
  const FrameSearchResult r = FindFirstFrame(Span(window));
  EXPECT_TRUE(r.Frame.Found);
  EXPECT_EQ(r.Frame.Position, 0);
  EXPECT_EQ(r.Frame.Size, 417);
  EXPECT_FALSE(r.VBR.Found);
}

TEST(FrameSearch, PassesOverAHeaderWithoutSuccessor) {
  // A lone header at 5, then a real stream from 100.
  std::string window(100, '\0');
  window.replace(5, 4, mpegtest::Bytes(mpegtest::kMpeg1Layer3Stereo128));
  window += mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 7);
  window.resize(kSearchWindowSize);
  const FrameSearchResult r = FindFirstFrame(Span(window));
  EXPECT_TRUE(r.Frame.Found);
  EXPECT_EQ(r.Frame.Position, 100);
}

TEST(FrameSearch, SuccessorsNeedNotAgree) {
  // A Layer III header followed, at its length, by a Layer II header.
  std::string window = mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 1) +
                       mpegtest::Frames({0xFF, 0xFD, 0x44, 0x00}, 192, 1);
  window.resize(kSearchWindowSize);
  EXPECT_TRUE(FindFirstFrame(Span(window)).Frame.Found);
}

TEST(FrameSearch, CandidatesEndAt1729) {
  for (size_t start : {kLastCandidate, kLastCandidate + 1}) {
    std::string window(start, '\0');
    window += mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 3);
    window.resize(kSearchWindowSize);
    const FrameSearchResult r = FindFirstFrame(Span(window));
    EXPECT_EQ(r.Frame.Found, start == kLastCandidate) << start;
  }
}

TEST(FrameSearch, FindsTheVbrHeaderOfTheConfirmedFrame) {
  std::string window(50, '\0');
  window += mpegtest::XingFrame(mpegtest::kMpeg1Layer3Stereo128, 417, 36, 500, 500 * 417);
  window += mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 4);
  window.resize(kSearchWindowSize);
  const FrameSearchResult r = FindFirstFrame(Span(window));
  EXPECT_EQ(r.Frame.Position, 50);
  EXPECT_TRUE(r.VBR.Found);
  EXPECT_EQ(r.VBR.Frames, 500);
}

// A successor header that would lie wholly or partly past the window counts
// as absent; the window is a heap block of exactly its size, so the address
// sanitizer reports any read behind it.
TEST(FrameSearch, SuccessorPastTheWindowIsAbsent) {
  const Header longFrame = {0xFF, 0xE5, 0xE8, 0x00};  // MPEG-2.5 Layer II, 2880 bytes
  for (size_t start : {kLastCandidate, size_t{576}, size_t{577}}) {
    std::vector<uint8_t> window(kSearchWindowSize, 0);
    std::copy(longFrame.begin(), longFrame.end(), window.begin() + start);
    // Whatever of the successor's header fits into the window.
    for (size_t i = start + 2880, k = 0; i < window.size() && k < 4; ++i, ++k) window[i] = longFrame[k];
    EXPECT_FALSE(FindFirstFrame(window).Frame.Found) << start;
  }
}

TEST(FrameSearch, ShortWindowsAreSearchedWithinTheirBytes) {
  const std::string two = mpegtest::Frames(mpegtest::kMpeg1Layer3Stereo128, 417, 2);
  const std::vector<uint8_t> exact(two.begin(), two.begin() + 417 + 4);
  EXPECT_TRUE(FindFirstFrame(exact).Frame.Found);
  const std::vector<uint8_t> cut(two.begin(), two.begin() + 417 + 3);
  EXPECT_FALSE(FindFirstFrame(cut).Frame.Found);
  EXPECT_FALSE(FindFirstFrame(bytes::ByteSpan{}).Frame.Found);
}

}  // namespace
}  // namespace trackmeta::mpeg
