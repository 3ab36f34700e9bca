// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adds up the progress of a batch's files into one figure for the whole,
// each file weighed by its duration (a file of unknown length counts as the
// mean of the known ones), and estimates the time left from the pace so far.
// Not thread-safe: the batch guards it.
#include <chrono>
#include <optional>
#include <vector>

#include "infra/convert/BatchProgress.h"

namespace decklist::infra::convert::detail {

class BatchProgressTracker {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BatchProgressTracker(std::size_t fileCount);

  void SetDuration(std::size_t file, std::optional<double> seconds);
  // The clock starts with the first file.
  void Started(std::size_t file, Clock::time_point now);
  void Advanced(std::size_t file, double fraction);
  void Finished(std::size_t file);

  BatchProgress Snapshot(Clock::time_point now) const;

 private:
  std::vector<std::optional<double>> durations_;
  std::vector<double> fractions_;
  std::size_t started_ = 0;
  std::size_t finished_ = 0;
  std::optional<Clock::time_point> firstStart_;
};

}  // namespace decklist::infra::convert::detail
