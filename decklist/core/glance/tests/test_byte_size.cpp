// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes as the program shows them.
#include <gtest/gtest.h>

#include "core/glance/ByteSize.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Pins the text of ByteSizeText at the borders between units and at the change from one decimal to
// none, such as 12.5 MB against 800 MB.
TEST(ByteSizeTest, UnitsOf1024WithOneDecimalBelowAHundred) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  constexpr std::uint64_t kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  // Multiplying before dividing keeps the halves: 25 / 2 alone would be 12.
  const Case cases[] = {
      {0, "0 字节"},          {1023, "1023 字节"},         {1024, "1.0 KB"},
      {kMb * 25 / 2, "12.5 MB"}, {kMb * 800, "800 MB"},   {kGb * 6 / 5, "1.2 GB"},
      {kGb * 1023, "1023 GB"},   {kGb * 1024 * 3, "3.0 TB"},
  };
  for (const Case& c : cases) EXPECT_EQ(ByteSizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

}  // namespace
}  // namespace decklist::core
