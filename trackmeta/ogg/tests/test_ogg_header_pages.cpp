// SPDX-License-Identifier: GPL-3.0-or-later
// The header pages laid out anew for any packet size, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "OggHeaderPages.h"
#include "OggPageHeader.h"
#include "OggTestFile.h"

using trackmeta::ogg::LayOutHeaderPages;
using trackmeta::ogg::OggPageHeader;
using trackmeta::ogg::ReadHeaderPackets;
using trackmeta::ogg::ReadPageHeader;
using trackmeta::MemoryByteSource;
using trackmeta::ogg::testing::Bytes;

namespace {

// A packet of `size` bytes starting with `id`.
Bytes Packet(std::string_view id, size_t size) {
  Bytes packet(size, 0x33);
  // The id is copied over the front of the filler, so `size` must be at least the id's length, 7
  // for the ids here; a smaller size would write past the vector.
  std::copy(id.begin(), id.end(), packet.begin());
  return packet;
}

const std::string_view kCommentId{"\x03vorbis", 7};
const std::string_view kSetupId{"\x05vorbis", 7};

// Expected lacing follows from the sizes: a packet of n bytes takes n / 255 values of 255 and then
// one of n % 255, even when that is 0, because a value below 255 is what ends a packet.
struct LayoutCase {
  std::string name;
  size_t commentSize;
  size_t setupSize;
  std::vector<Bytes> lacing;  // each page's segment table
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

Bytes Repeat(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class HeaderPagesTest : public ::testing::TestWithParam<LayoutCase> {};

// Laid out, the two packets read back whole from the pages, which verify,
// are numbered on from the first, and mark a packet carried over.
TEST_P(HeaderPagesTest, LaysOutAndReadsBackThePackets) {
  const LayoutCase& c = GetParam();
  const Bytes comment = Packet(kCommentId, c.commentSize);
  const Bytes setup = Packet(kSetupId, c.setupSize);
  // The first sequence number is 1, so page i is expected to carry i + 1.
  const auto pages = LayOutHeaderPages(comment, setup, 0x1234, 1);
  // Must stop the test on a mismatch, since the loop indexes c.lacing by page.
  ASSERT_EQ(pages.size(), c.lacing.size());
  Bytes stream;
  for (size_t i = 0; i < pages.size(); ++i) {
    MemoryByteSource page(pages[i]);
    const OggPageHeader header = ReadPageHeader(page, 0);
    EXPECT_EQ(Bytes(header.Bytes.begin() + 27, header.Bytes.begin() + 27 + header.SegmentCount()), c.lacing[i]);
    // Only the low byte of the sequence number is compared, enough for the four pages of the
    // largest case.
    EXPECT_EQ(header.Bytes[18], i + 1) << "sequence";
    // In these cases every page after the first starts inside a packet, so it expects flag 1.
    EXPECT_EQ(header.Bytes[5], i == 0 ? 0 : 1) << "continued flag";
    EXPECT_EQ(header.GranulePosition(), 0u);
    Bytes unsummed = pages[i];
    // The checksum is computed with its own four bytes, 22 to 25, set to zero.
    std::fill_n(unsummed.begin() + 22, 4, 0);
    EXPECT_EQ(trackmeta::ogg::testing::ReferenceOggCrc(unsummed), header.Bytes[22] | header.Bytes[23] << 8 |
                                                       header.Bytes[24] << 16 | uint32_t{header.Bytes[25]} << 24)
        << "checksum of page " << i;
    stream.insert(stream.end(), pages[i].begin(), pages[i].end());
  }
  MemoryByteSource source(stream);
  const auto back = ReadHeaderPackets(source, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Comment, comment);
  EXPECT_EQ(back->Setup, setup);
  EXPECT_EQ(back->PageCount, pages.size());
  EXPECT_EQ(back->PagesEnd, static_cast<int64_t>(stream.size()));
  EXPECT_EQ(back->Serial, 0x1234u);
}

// 510 is 2 * 255, hence 255, 255, 0. A table holds at most 255 values: 53 + 1 + 200 + 1 just fills
// one page, while 60 + 1 + 200 + 1 = 262 leaves 7 for a second. The picture's 200000 bytes are 784
// * 255 + 80: three full pages take 765 values, and the last has the other 19, the 80 and the
// setup packet.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderPagesTest,
    ::testing::Values(
        LayoutCase{"Exactly510", 510, 8, {{255, 255, 0, 8}}},
        LayoutCase{"SetupLacingFollows", 100, 15 * 255 + 7, {Concat({{100}, Repeat(15, 255), {7}})}},
        LayoutCase{"Exactly255Values", 53 * 255, 200 * 255 + 7, {Concat({Repeat(53, 255), {0}, Repeat(200, 255), {7}})}},
        LayoutCase{"MoreThan255ValuesGoOnANewPage", 60 * 255, 200 * 255 + 7,
                   {Concat({Repeat(60, 255), {0}, Repeat(194, 255)}), Concat({Repeat(6, 255), {7}})}},
        LayoutCase{"LargePictureSpansPages", 200000, 3000,
                   {Repeat(255, 255), Repeat(255, 255), Repeat(255, 255),
                    Concat({Repeat(19, 255), {80}, Repeat(11, 255), {195}})}}),
    [](const auto& info) { return info.param.name; });

// Header pages that cannot be laid out anew are refused.
TEST(ReadHeaderPackets, RefusesPagesItCannotTakeApart) {
  const Bytes comment = Packet(kCommentId, 300);
  // Builds a comment page with serial 7 and a second page with the setup packet, where each
  // argument can spoil one thing. `extraPacket` gets a single lacing value, so it must stay below
  // 255 bytes.
  auto stream = [&](const Bytes& setup, uint32_t secondSerial, const Bytes& extraPacket) {
    Bytes out = trackmeta::ogg::testing::BuildPage(0, 1, {255, 45}, comment, 7);
    Bytes body = setup;
    Bytes lacing = trackmeta::ogg::testing::LacingFor(setup.size());
    body.insert(body.end(), extraPacket.begin(), extraPacket.end());
    if (!extraPacket.empty()) lacing.push_back(static_cast<uint8_t>(extraPacket.size()));
    const Bytes page = trackmeta::ogg::testing::BuildPage(0, 2, lacing, body, secondSerial);
    out.insert(out.end(), page.begin(), page.end());
    return out;
  };
  const Bytes setup = Packet(kSetupId, 40);
  // The unspoiled stream has to be accepted, otherwise the refusals below would prove nothing.
  const Bytes good = stream(setup, 7, {});
  MemoryByteSource goodSource(good);
  EXPECT_TRUE(ReadHeaderPackets(goodSource, 0));
  const Bytes notSetup = Packet("\x01vorbis", 40);
  // In turn: a second packet with the wrong id, a second page of another serial number, and a
  // third packet behind the setup packet.
  for (const Bytes& bad : {stream(notSetup, 7, {}), stream(setup, 8, {}), stream(setup, 7, Bytes(20, 0x5A))}) {
    MemoryByteSource source(bad);
    EXPECT_FALSE(ReadHeaderPackets(source, 0));
  }
  // One byte short, the last page's body no longer holds what its lacing values promise.
  Bytes cut = stream(setup, 7, {});
  cut.resize(cut.size() - 1);
  MemoryByteSource source(cut);
  EXPECT_FALSE(ReadHeaderPackets(source, 0));
}

}  // namespace
