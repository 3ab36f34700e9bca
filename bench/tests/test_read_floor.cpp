// The floor's plan must cover every byte a reader of the format has to
// touch, or the floor stops being a lower bound.
#include <gtest/gtest.h>

#include <string>

#include "ReadFloor.h"

namespace {

// An ID3v2.3 header whose syncsafe size field says `bodySize`.
std::string ID3v2Header(uint32_t bodySize, uint8_t flags = 0) {
  std::string header = "ID3";
  header += {'\3', '\0', static_cast<char>(flags)};
  for (int shift = 21; shift >= 0; shift -= 7) header.push_back(static_cast<char>((bodySize >> shift) & 0x7F));
  return header;
}

TEST(ReadFloor, Mp3PlanCoversTheID3v2TagAndTheSearchWindowBehindIt) {
  struct Case {
    const char* name;
    std::string head;
    int64_t tagSize;
  };
  const Case cases[] = {
      {"no tag", "", 0},
      {"small tag", ID3v2Header(1095), 10 + 1095},
      {"tag over two size bytes", ID3v2Header(20000), 10 + 20000},
      {"tag with a footer", ID3v2Header(300, 0x10), 10 + 300 + 10},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.head + std::string(static_cast<size_t>(c.tagSize) - c.head.size(), '\0') +
                              std::string(40000, '\x55');
    const bench::FloorPlan plan = bench::PlanFloor("a.mp3", ".mp3", bytes);
    EXPECT_EQ(plan.head.offset, 0) << c.name;
    EXPECT_EQ(plan.head.length, c.tagSize + 3458) << c.name;
    EXPECT_EQ(plan.tail.offset, static_cast<int64_t>(bytes.size()) - 128) << c.name;
    EXPECT_EQ(plan.tail.length, 128) << c.name;
  }
}

}  // namespace
