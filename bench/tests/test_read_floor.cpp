// SPDX-License-Identifier: GPL-3.0-or-later
// The floor's plan must cover every byte a reader of the format has to
// touch, or the floor stops being a lower bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadFloor.h"

namespace {

constexpr int64_t kWindow = 3458;

std::string SizeBytes(uint32_t value, int bitsPerByte) {
  std::string bytes;
  for (int shift = 3 * bitsPerByte; shift >= 0; shift -= bitsPerByte)
    bytes.push_back(static_cast<char>((value >> shift) & ((1u << bitsPerByte) - 1)));
  return bytes;
}

// An ID3v2 tag of `version` with one frame of `frameData` bytes, then
// `padding` zero bytes; `flags` 0x10 adds a footer.
std::string ID3v2Tag(char version, uint32_t frameData, uint32_t padding, uint8_t flags = 0) {
  const std::string frame =
      "TIT2" + SizeBytes(frameData, version == 4 ? 7 : 8) + std::string(2, '\0') + std::string(frameData, 'a');
  const auto body = static_cast<uint32_t>(frame.size()) + padding;
  std::string tag = "ID3" + std::string{version, '\0', static_cast<char>(flags)} + SizeBytes(body, 7);
  tag += frame + std::string(padding, '\0');
  if (flags & 0x10) tag += "3DI" + std::string{version, '\0', static_cast<char>(flags)} + SizeBytes(body, 7);
  return tag;
}

TEST(ReadFloor, Mp3PlanCoversTheID3v2FramesAndTheSearchWindowBehindTheTag) {
  struct Case {
    const char* name;
    std::string tag;
    std::vector<bench::ByteRange> head;
  };
  const Case cases[] = {
      {"no tag", "", {{0, kWindow}}},
      {"2.3, little padding: read through", ID3v2Tag(3, 95, 1000), {{0, 10 + 105 + 1000 + kWindow}}},
      {"2.4 with a footer", ID3v2Tag(4, 300, 0, 0x10), {{0, 10 + 310 + 10 + kWindow}}},
      {"2.3, a frame over two size bytes", ID3v2Tag(3, 20000, 0), {{0, 10 + 20010 + kWindow}}},
      {"2.4, long padding: skipped", ID3v2Tag(4, 95, 20000), {{0, 10 + 105}, {10 + 105 + 20000, kWindow}}},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.tag + std::string(40000, '\x55');
    const bench::FloorPlan plan = bench::PlanFloor("a.mp3", ".mp3", bytes);
    ASSERT_EQ(plan.ranges.size(), c.head.size() + 1) << c.name;
    for (size_t i = 0; i < c.head.size(); ++i) {
      EXPECT_EQ(plan.ranges[i].offset, c.head[i].offset) << c.name << " range " << i;
      EXPECT_EQ(plan.ranges[i].length, c.head[i].length) << c.name << " range " << i;
    }
    EXPECT_EQ(plan.ranges.back().offset, static_cast<int64_t>(bytes.size()) - 128) << c.name;
    EXPECT_EQ(plan.ranges.back().length, 128) << c.name;
  }
}

}  // namespace
