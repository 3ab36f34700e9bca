// SPDX-License-Identifier: GPL-3.0-or-later
// The Xing/VBRI header and vendor string readers on in-memory windows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "trackmeta/testsupport/MpegTestData.h"
#include "FrameSearch.h"
#include "VbrHeader.h"

namespace mpegdata = trackmeta::mpeg::testing;

namespace trackmeta::mpeg {
namespace {

using mpegdata::Header;
using mpegdata::Span;

TEST(VbrHeader, OffsetDependsOnVersionAndMono) {
  struct Case {
    Header header;
    size_t offset;
  };
  // In Layer III the side information sits between the 4-byte frame header and the VBR header: 4 +
  // 32 = 36 for two-channel MPEG-1, 4 + 17 = 21 for mono MPEG-1 or two-channel MPEG-2, 4 + 9 = 13
  // for mono MPEG-2.5.
  for (const Case& c : {Case{{0xFF, 0xFB, 0x90, 0x00}, 36}, Case{{0xFF, 0xFB, 0x90, 0xC0}, 21},
                        Case{{0xFF, 0xF3, 0x80, 0x40}, 21}, Case{{0xFF, 0xE3, 0x28, 0xC0}, 13}}) {
    EXPECT_EQ(VbrHeaderOffset(DecodeFrameHeader(c.header.data())), c.offset);
  }
}

TEST(VbrHeader, ReadsXingAndVbriFields) {
  const std::string xing = mpegdata::XingFrame(mpegdata::kMpeg1Layer3Stereo128, 417, 36, 1000, 417000);
  const TVBRHeader x = ReadVbrHeader(Span(xing), 36);
  EXPECT_TRUE(x.Found);
  EXPECT_EQ(x.ID, "Xing");
  EXPECT_EQ(x.Frames, 1000);
  EXPECT_EQ(x.Bytes, 417000);
  EXPECT_EQ(x.Scale, 57);
  EXPECT_EQ(x.VendorID, "LAME3.99");

  // Four different bytes in the frame count would expose a wrong byte order; the byte count is the
  // largest signed 32-bit value.
  const std::string vbri = mpegdata::VbriFrame(mpegdata::kMpeg1Layer3Stereo128, 417, 36, 0x01020304, 0x7FFFFFFF);
  const TVBRHeader v = ReadVbrHeader(Span(vbri), 36);
  EXPECT_TRUE(v.Found);
  EXPECT_EQ(v.ID, "VBRI");
  EXPECT_EQ(v.Frames, 0x01020304);
  EXPECT_EQ(v.Bytes, 0x7FFFFFFF);
  EXPECT_EQ(v.Scale, 75);
  EXPECT_EQ(v.VendorID, "");
}

TEST(VbrHeader, AbsentWhenMisplacedMiscasedOrCut) {
  const std::string xing = mpegdata::XingFrame(mpegdata::kMpeg1Layer3Stereo128, 417, 36, 1000, 417000);
  // The header lies at 36, so a lookup at 21 must fail rather than scan ahead.
  EXPECT_FALSE(ReadVbrHeader(Span(xing), 21).Found);
  // An offset past the window's end counts as not found.
  EXPECT_FALSE(ReadVbrHeader(Span(xing), xing.size() + 1).Found);
  std::string lower = xing;
  lower.replace(36, 4, "xing");
  EXPECT_FALSE(ReadVbrHeader(Span(lower), 36).Found);
  // A Xing header whose fields would run past the window is not read.
  const std::vector<uint8_t> cut(xing.begin(), xing.begin() + 36 + 127);
  // The id is still whole here; only 127 bytes are left from offset 36.
  EXPECT_FALSE(ReadVbrHeader(cut, 36).Found);
  const std::vector<uint8_t> cutVbri(18 + 17, 0);
  EXPECT_FALSE(ReadVbrHeader(cutVbri, 18).Found);
}

std::string EndWindowWith(std::initializer_list<std::pair<size_t, const char*>> texts) {
  std::string window(kSearchWindowSize, '\0');
  // Each text overwrites as many bytes as it has, so the window keeps its size while the text ends
  // inside it.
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
  // The reach counts back from 3450, the last start accepted: frame size 100 gives 3450 - 5 * 100
  // = 2950, so 2949 is missed. Frame size 2000 would reach below zero, yet a match at 0 is still
  // found.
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
    // EXPECT_EQ lets the loop go on, so the name tells which row failed.
    EXPECT_EQ(FindVendorString(Span(c.window), c.frameSize), c.vendor) << c.what;
  }
}

}  // namespace
}  // namespace trackmeta::mpeg
