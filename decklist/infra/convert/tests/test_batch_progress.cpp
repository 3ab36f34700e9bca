// SPDX-License-Identifier: GPL-3.0-or-later
// The whole batch's progress from its files', weighed by duration.
#include <gtest/gtest.h>

#include "infra/convert/detail/BatchProgressTracker.h"

namespace decklist::infra::convert::detail {
namespace {

using namespace std::chrono_literals;
using Clock = BatchProgressTracker::Clock;

// Drives a progress tracker by hand with durations and start, advance and finish events, then
// checks the snapshots computed from them. Time points are passed in rather than read from a
// clock, so fractions and remaining times can be compared exactly.
TEST(BatchProgressTracker, WeighsFilesByDurationAndUnknownOnesAsTheMean) {
  BatchProgressTracker tracker(3);
  tracker.SetDuration(0, 10.0);
  tracker.SetDuration(1, 30.0);
  tracker.SetDuration(2, std::nullopt);  // counts as 20 s
  const Clock::time_point start{};

  tracker.Started(0, start);
  tracker.Started(1, start);
  tracker.Finished(0);
  tracker.Advanced(1, 0.5);
  const BatchProgress progress = tracker.Snapshot(start + 5s);
  EXPECT_EQ(progress.fileCount, 3u);
  // Counts the files begun, so it is 2 once files 0 and 1 have started; it is not an index.
  EXPECT_EQ(progress.currentFile, 2u);
  EXPECT_EQ(progress.filesFinished, 1u);
  // File 0 gives its whole 10 s and file 1 half of its 30 s, out of 10 + 30 + 20.
  EXPECT_DOUBLE_EQ(progress.fraction, 25.0 / 60.0);
  // 25 of 60 s of audio took 5 s: 35 more take 7 s.
  EXPECT_EQ(progress.timeLeft, 7s);

  tracker.Finished(1);
  tracker.Started(2, start + 6s);
  tracker.Finished(2);
  const BatchProgress done = tracker.Snapshot(start + 12s);
  EXPECT_DOUBLE_EQ(done.fraction, 1.0);
  EXPECT_EQ(done.filesFinished, 3u);
  EXPECT_EQ(done.timeLeft, 0s);
}

TEST(BatchProgressTracker, GivesNoTimeLeftBeforeThereIsAPace) {
  BatchProgressTracker tracker(2);
  EXPECT_EQ(tracker.Snapshot(Clock::time_point{}).timeLeft, std::nullopt);
  tracker.Started(0, Clock::time_point{});
  tracker.Advanced(0, 0.01);
  const BatchProgress early = tracker.Snapshot(Clock::time_point{} + 1s);
  EXPECT_DOUBLE_EQ(early.fraction, 0.005);  // no durations: equal weights
  // One second of work at half a percent done gives a fraction but no estimate yet.
  EXPECT_EQ(early.timeLeft, std::nullopt);
}

}  // namespace
}  // namespace decklist::infra::convert::detail
