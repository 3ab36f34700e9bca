// SPDX-License-Identifier: GPL-3.0-or-later
// The page checksum.
#include <gtest/gtest.h>

#include <random>

#include "OggPageHeader.h"
#include "OggTestFile.h"

using trackmeta::ogg::OggCrcUpdate;
using trackmeta::ogg::OggPageHeader;
using trackmeta::ogg::ReadPageHeader;
using trackmeta::ogg::SetPageChecksum;
using trackmeta::MemoryByteSource;
using trackmeta::ogg::testing::Bytes;

TEST(OggCrc, MatchesBitwiseReferenceOnPagesAndRandomData) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (size_t size : {0u, 1u, 27u, 255u, 4096u}) {
    Bytes data(size);
    for (auto& b : data) b = static_cast<uint8_t>(random());
    EXPECT_EQ(OggCrcUpdate(0, data), trackmeta::ogg::testing::ReferenceOggCrc(data)) << size;
  }
  // Continuing over pieces equals one pass over the whole.
  const Bytes whole = trackmeta::ogg::testing::ToBytes("OggS page made of two pieces");
  // The checksum of the first 10 bytes is the starting value for the other 18.
  const uint32_t split = OggCrcUpdate(OggCrcUpdate(0, std::span(whole).first(10)), std::span(whole).subspan(10));
  EXPECT_EQ(split, OggCrcUpdate(0, whole));
}

TEST(OggCrc, SetPageChecksumMakesAPageVerify) {
  const Bytes page = trackmeta::ogg::testing::BuildPage(99, 3, {200, 5}, Bytes(205, 0x11));
  MemoryByteSource source(page);
  OggPageHeader header = ReadPageHeader(source, 0);
  // Overwrites the correct checksum read from the page; without this the comparison below would
  // pass even if SetPageChecksum did nothing.
  header.SetChecksum(0xDEADBEEF);
  const Bytes body(page.begin() + header.Size(), page.end());
  // The body is handed over in two pieces, 100 and 105 bytes, which must be in page order for the
  // checksum to match the one BuildPage stored.
  SetPageChecksum(header, {std::span(body).first(100), std::span(body).subspan(100)});
  EXPECT_TRUE(std::equal(header.Written().begin(), header.Written().end(), page.begin()));
}
