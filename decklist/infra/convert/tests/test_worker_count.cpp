// SPDX-License-Identifier: GPL-3.0-or-later
// How many files a batch runs at once: whole rounds on every core, bounded
// by memory.
#include <gtest/gtest.h>

#include <array>

#include "infra/convert/detail/WorkerCount.h"

namespace decklist::infra::convert::detail {
namespace {

TEST(WorkersFor, FillsWholeRoundsOfTheCoresWithinMemory) {
  struct Case {
    std::size_t jobs, cores, memoryAllows, expected;
  };
  constexpr std::size_t kPlenty = 1000;
  constexpr std::array kCases{
      Case{0, 15, kPlenty, 1},    // an empty batch still completes on one
      Case{1, 15, kPlenty, 1},    // never more workers than files
      Case{5, 15, kPlenty, 5},
      Case{15, 15, kPlenty, 15},
      Case{16, 15, kPlenty, 16},  // not 15 and a file alone in a second round
      Case{29, 15, kPlenty, 29},  // one round of all, under twice the cores
      Case{30, 15, kPlenty, 15},  // two full rounds
      Case{31, 15, kPlenty, 16},  // two rounds of 16 and 15, not three
      Case{100, 15, kPlenty, 17}, // six rounds
      Case{16, 15, 4, 4},         // memory for four only
      Case{16, 15, 0, 1},         // memory for none still converts, one at a time
      Case{3, 0, kPlenty, 1},     // an unknown core count counts as one core
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(WorkersFor(c.jobs, c.cores, c.memoryAllows), c.expected)
        << c.jobs << " jobs, " << c.cores << " cores, memory for " << c.memoryAllows;
  }
}

}  // namespace
}  // namespace decklist::infra::convert::detail
