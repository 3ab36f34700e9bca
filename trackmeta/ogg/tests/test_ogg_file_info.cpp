// SPDX-License-Identifier: GPL-3.0-or-later
// What one read of an Ogg Vorbis stream gathers: the ID3v2 tag in front,
// the comment fields within their packet, and the end-of-file search for
// the last granule position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "OggFileInfo.h"
#include "OggTestFile.h"

using trackmeta::ogg::FindLastGranule;
using trackmeta::ogg::ID3v2TagSize;
using trackmeta::ogg::ReadFileInfo;
using trackmeta::ogg::TOggFileInfo;
using trackmeta::ogg::kArtistField;
using trackmeta::ogg::kTitleField;
using trackmeta::MemoryByteSource;
using trackmeta::ogg::testing::Bytes;
using trackmeta::ogg::testing::StreamLayout;

namespace {

TOggFileInfo InfoOf(const Bytes& file) {
  MemoryByteSource source(file);
  TOggFileInfo info;
  EXPECT_TRUE(ReadFileInfo(source, info));
  return info;
}

}  // namespace

TEST(OggFileInfo, Id3v2SizeAddsTheFooterTakesSizeBytesWholeAndIgnoresATagPastTheEnd) {
  const Bytes stream = trackmeta::ogg::testing::BuildStream(StreamLayout{}, 60'000, 88200);
  // The footer flag adds 10 bytes.
  Bytes footer = trackmeta::ogg::testing::WithId3v2Tag(stream, 1034);
  footer[5] = 0x10;
  footer.insert(footer.begin() + 1034, 10, 0);
  EXPECT_EQ(InfoOf(footer).ID3v2Size, 1044);
  // Size bytes are taken whole: 0x80 in the last one adds 128.
  Bytes highBit = trackmeta::ogg::testing::WithId3v2Tag(stream, 1034);
  ASSERT_EQ(highBit[9], 0);
  highBit[9] = 0x80;
  highBit.insert(highBit.begin() + 1034, 128, 0);
  EXPECT_EQ(InfoOf(highBit).ID3v2Size, 1162);
  // A size beyond the end of the file counts as 0: no Ogg stream at offset 0.
  Bytes huge = trackmeta::ogg::testing::WithId3v2Tag(stream, 1034);
  huge[6] = 0x7F;
  MemoryByteSource source(huge);
  EXPECT_EQ(ID3v2TagSize(source), 0);
  TOggFileInfo info;
  EXPECT_FALSE(ReadFileInfo(source, info));
}

// The field count is bounded by the comment packet: bytes behind it are
// never read as fields.
TEST(OggFileInfo, FieldCountBeyondTheFieldsEndsAtThePacketsEnd) {
  // A comment page that is the last thing in the file, claiming 1000 fields.
  const Bytes id = trackmeta::ogg::testing::IdentificationPacket(2, 44100, 128000);
  Bytes file = trackmeta::ogg::testing::BuildPage(0, 0, trackmeta::ogg::testing::LacingFor(id.size()), id);
  Bytes comment = trackmeta::ogg::testing::CommentPacket("v", {"TITLE=t", "ARTIST=a"});
  comment[7 + 4 + 1] = 0xE8;  // field count 1000
  comment[7 + 4 + 2] = 0x03;
  comment.pop_back();          // and no framing bit: the file just ends
  const Bytes page = trackmeta::ogg::testing::BuildPage(44100 * 3, 1, trackmeta::ogg::testing::LacingFor(comment.size()), comment);
  file.insert(file.end(), page.begin(), page.end());
  file.resize(file.size() + 20000, 0);  // audio that holds no page

  MemoryByteSource source(file);
  TOggFileInfo info;
  ASSERT_TRUE(ReadFileInfo(source, info));
  EXPECT_EQ(info.FieldCount, 1000u);
  EXPECT_EQ(info.Fields.size(), 2u) << "no more fields than the packet holds";
  EXPECT_EQ(info.FieldValues[kTitleField], "t");
  EXPECT_EQ(info.FieldValues[kArtistField], "a");
  EXPECT_EQ(info.Samples, 0u) << "the pages lie more than 12060 bytes before the end";
}

TEST(FindLastGranule, SearchesTheLast12060Bytes) {
  struct Case {
    size_t lastPageSize;
    uint32_t expected;
  };
  // The last page's capture pattern lies at FileSize - size; it is found up
  // to 12060 bytes from the end, and an earlier page is further away still.
  const Case cases[] = {{40, 5000}, {12060, 5000}, {12061, 0}, {20000, 0}};
  for (const auto& c : cases) {
    const Bytes file = trackmeta::ogg::testing::StreamWithFinalPage(c.lastPageSize);
    MemoryByteSource source(file);
    EXPECT_EQ(FindLastGranule(source), c.expected) << c.lastPageSize;
  }
}

// Every place of the search range is tested, the latest first, whatever
// the stretches it is read in: a capture pattern at each place from the
// nearest to the farthest, with "O" bytes (which start a candidate) in
// front of it, gives its page's granule, an earlier one behind it none.
TEST(FindLastGranule, EveryPlaceOfTheRangeIsFound) {
  constexpr size_t kSize = 20000;
  for (size_t fromEnd = 10; fromEnd <= 12060; fromEnd += fromEnd < 4200 ? 1 : 97) {
    Bytes file(kSize, 'O');
    const size_t at = kSize - fromEnd;
    const auto put = [&file](size_t place, uint64_t granule) {
      std::copy_n("OggS", 4, file.begin() + static_cast<std::ptrdiff_t>(place));
      for (size_t i = 0; i < 8 && place + 6 + i < file.size(); ++i)
        file[place + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
    };
    if (at >= 20) put(at - 20, 1);  // an earlier page
    put(at, 4242);
    // Near the end the granule's high bytes lie past the file and read as
    // zero bytes, which this granule's are anyway.
    MemoryByteSource source(file);
    EXPECT_EQ(FindLastGranule(source), 4242u) << fromEnd;
  }
}

TEST(FindLastGranule, WindowsAreClampedToSmallFiles) {
  // Files shorter than the search range: the pattern at offset 0 is found,
  // nothing before the file is read, and a file without one gives 0.
  Bytes tiny = trackmeta::ogg::testing::BuildPage(777, 0, {30}, Bytes(30, 0x5A));
  MemoryByteSource tinySource(tiny);
  EXPECT_EQ(FindLastGranule(tinySource), 777u);

  const Bytes none(5000, 0x5A);
  MemoryByteSource noneSource(none);
  EXPECT_EQ(FindLastGranule(noneSource), 0u);

  for (size_t size = 0; size < 14; ++size) {
    const Bytes shortFile(tiny.begin(), tiny.begin() + size);
    MemoryByteSource source(shortFile);
    EXPECT_EQ(FindLastGranule(source), size >= 10 ? 777u : 0u) << size;
  }
}
