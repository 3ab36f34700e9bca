// SPDX-License-Identifier: GPL-3.0-or-later
// The frame search on in-memory windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "trackmeta/testsupport/MpegTestData.h"
#include "FrameSearch.h"
#include "MpegFrame.h"

namespace mpegdata = trackmeta::mpeg::testing;

namespace trackmeta::mpeg {
namespace {

using mpegdata::Header;
using mpegdata::Span;

TEST(FrameSearch, ConfirmsAHeaderByItsSuccessor) {
  std::string window = mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 8);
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
  window.replace(5, 4, mpegdata::Bytes(mpegdata::kMpeg1Layer3Stereo128));
  window += mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 7);
  window.resize(kSearchWindowSize);
  const FrameSearchResult r = FindFirstFrame(Span(window));
  EXPECT_TRUE(r.Frame.Found);
  EXPECT_EQ(r.Frame.Position, 100);
}

TEST(FrameSearch, SuccessorsNeedNotAgree) {
  // A Layer III header followed, at its length, by a Layer II header.
  std::string window = mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 1) +
                       mpegdata::Frames({0xFF, 0xFD, 0x44, 0x00}, 192, 1);
  window.resize(kSearchWindowSize);
  EXPECT_TRUE(FindFirstFrame(Span(window)).Frame.Found);
}

TEST(FrameSearch, CandidatesEndAt1729) {
  for (size_t start : {kLastCandidate, kLastCandidate + 1}) {
    std::string window(start, '\0');
    window += mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 3);
    window.resize(kSearchWindowSize);
    const FrameSearchResult r = FindFirstFrame(Span(window));
    EXPECT_EQ(r.Frame.Found, start == kLastCandidate) << start;
  }
}

TEST(FrameSearch, FindsTheVbrHeaderOfTheConfirmedFrame) {
  std::string window(50, '\0');
  window += mpegdata::XingFrame(mpegdata::kMpeg1Layer3Stereo128, 417, 36, 500, 500 * 417);
  window += mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 4);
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
  const std::string two = mpegdata::Frames(mpegdata::kMpeg1Layer3Stereo128, 417, 2);
  const std::vector<uint8_t> exact(two.begin(), two.begin() + 417 + 4);
  EXPECT_TRUE(FindFirstFrame(exact).Frame.Found);
  const std::vector<uint8_t> cut(two.begin(), two.begin() + 417 + 3);
  EXPECT_FALSE(FindFirstFrame(cut).Frame.Found);
  EXPECT_FALSE(FindFirstFrame(bytes::ByteSpan{}).Frame.Found);
}

}  // namespace
}  // namespace trackmeta::mpeg
