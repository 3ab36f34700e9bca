// Page checksum and the rewrite of the comment page's segment table.
#include <gtest/gtest.h>

#include <random>

#include "OggPage.h"
#include "OggRebuild.h"
#include "OggTestFile.h"

using namespace trackmeta::ogg;
using trackmeta::MemoryByteSource;
using ogg_test::Bytes;

TEST(OggCrc, MatchesBitwiseReferenceOnPagesAndRandomData) {
  std::mt19937 random(7);
  for (size_t size : {0u, 1u, 27u, 255u, 4096u}) {
    Bytes data(size);
    for (auto& b : data) b = static_cast<uint8_t>(random());
    EXPECT_EQ(OggCrcUpdate(0, data), ogg_test::ReferenceOggCrc(data)) << size;
  }
  // Continuing over pieces equals one pass over the whole.
  const Bytes whole = ogg_test::ToBytes("OggS page made of two pieces");
  const uint32_t split = OggCrcUpdate(OggCrcUpdate(0, std::span(whole).first(10)), std::span(whole).subspan(10));
  EXPECT_EQ(split, OggCrcUpdate(0, whole));
}

TEST(OggCrc, SetPageChecksumMakesAPageVerify) {
  const Bytes page = ogg_test::BuildPage(99, 3, {200, 5}, Bytes(205, 0x11));
  MemoryByteSource source(page);
  OggPageHeader header = ReadPageHeader(source, 0);
  header.SetChecksum(0xDEADBEEF);
  const Bytes body(page.begin() + header.Size(), page.end());
  SetPageChecksum(header, {std::span(body).first(100), std::span(body).subspan(100)});
  EXPECT_TRUE(std::equal(header.Written().begin(), header.Written().end(), page.begin()));
}

namespace {

// The comment page of a stream: a comment packet of `commentSize` bytes
// (framing bit included) and, behind it on the page, the packets `others`.
struct LacingCase {
  std::string name;
  Bytes lacing;        // the page's segment table
  int64_t newData;     // new comment data size (without framing bit)
  bool accepted;
  Bytes expected;      // new segment table when accepted
};

void PrintTo(const LacingCase& c, std::ostream* os) { *os << c.name; }

TOggFileInfo InfoFor(const Bytes& lacing) {
  TOggFileInfo info;
  info.SecondPagePos = 100;
  info.SecondPage.Bytes[26] = static_cast<uint8_t>(lacing.size());
  std::copy(lacing.begin(), lacing.end(), info.SecondPage.Bytes.begin() + 27);
  // The old comment data fills the first packet but for its framing bit.
  size_t firstPacket = 0;
  for (uint8_t v : lacing) {
    firstPacket += v;
    if (v < 255) break;
  }
  info.TagEndPos = info.CommentHeaderPos() + static_cast<int64_t>(firstPacket) - 1;
  return info;
}

Bytes Repeat(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class SetLacingValuesTest : public ::testing::TestWithParam<LacingCase> {};

}  // namespace

TEST_P(SetLacingValuesTest, RewritesOnlyTheFirstPacket) {
  const LacingCase& c = GetParam();
  TOggFileInfo info = InfoFor(c.lacing);
  const OggPageHeader before = info.SecondPage;
  ASSERT_EQ(SetLacingValues(info, c.newData), c.accepted);
  if (!c.accepted) {
    EXPECT_EQ(info.SecondPage.Bytes, before.Bytes) << "header changed although refused";
    return;
  }
  const auto& page = info.SecondPage;
  EXPECT_EQ(Bytes(page.Bytes.begin() + 27, page.Bytes.begin() + 27 + page.SegmentCount()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetLacingValuesTest,
    ::testing::Values(
        // 509 bytes of data plus the framing bit: a packet of exactly 510.
        LacingCase{"Exactly510", {90}, 509, true, {255, 255, 0}},
        LacingCase{"SetupPacketKept", Concat({{90}, Repeat(15, 255), {7}}), 99, true,
                   Concat({{100}, Repeat(15, 255), {7}})},
        LacingCase{"GrowsAcrossSegments", {60, 200}, 300, true, {255, 46, 200}},
        LacingCase{"Shrinks", Concat({Repeat(3, 255), {10, 33}}), 20, true, {21, 33}},
        LacingCase{"PacketDoesNotEndOnPage", Repeat(40, 255), 20, false, {}},
        LacingCase{"NoSegments", {}, 20, false, {}},
        LacingCase{"MoreThan255Values", Concat({{90}, Repeat(200, 255), {7}}), 60 * 255, false, {}},
        LacingCase{"Exactly255Values", Concat({{90}, Repeat(200, 255), {7}}), 53 * 255 - 1, true,
                   Concat({Repeat(53, 255), {0}, Repeat(200, 255), {7}})}),
    [](const auto& info) { return info.param.name; });

TEST(SetLacingValues, RefusesCommentsThatRanPastTheFirstPacket) {
  for (int64_t delta : {int64_t{1}, int64_t{5000}}) {
    TOggFileInfo info = InfoFor({90, 20});
    info.TagEndPos = info.CommentHeaderPos() + 90 + delta;  // a field length ran over the packet
    EXPECT_FALSE(SetLacingValues(info, 50)) << delta;
  }
  TOggFileInfo noComments = InfoFor({90});
  noComments.TagEndPos = 0;
  EXPECT_FALSE(SetLacingValues(noComments, 50));
}
