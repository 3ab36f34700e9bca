// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/BatchProgressTracker.h"

#include <algorithm>
#include <cmath>

namespace decklist::infra::convert::detail {
namespace {

// Below this share of the whole done, a time left is a guess not worth showing.
constexpr double kFractionForEstimate = 0.02;

}  // namespace

// Each file starts with an unknown duration and nothing done.
BatchProgressTracker::BatchProgressTracker(std::size_t fileCount)
    : durations_(fileCount), fractions_(fileCount, 0.0) {}

void BatchProgressTracker::SetDuration(std::size_t file, std::optional<double> seconds) {
  // A length of zero or less is treated as unknown, or the file would weigh nothing or count
  // against the total.
  if (seconds && *seconds <= 0.0) seconds.reset();
  durations_.at(file) = seconds;
}

void BatchProgressTracker::Started(std::size_t file, Clock::time_point now) {
  fractions_.at(file) = 0.0;
  ++started_;
  if (!firstStart_) firstStart_ = now;
}

void BatchProgressTracker::Advanced(std::size_t file, double fraction) {
  fractions_.at(file) = std::clamp(fraction, 0.0, 1.0);
}

void BatchProgressTracker::Finished(std::size_t file) {
  fractions_.at(file) = 1.0;
  ++finished_;
}

// Example: files of 100 s, 300 s and unknown length weigh 100, 300 and 200. With the first
// finished and the third half done, 100 + 100 of 600 gives a fraction of one third.
BatchProgress BatchProgressTracker::Snapshot(Clock::time_point now) const {
  double knownTotal = 0.0;
  std::size_t knownCount = 0;
  for (const auto& duration : durations_) {
    if (duration) {
      knownTotal += *duration;
      ++knownCount;
    }
  }
  // With no length known, each file weighs 1 and the files count equally.
  const double unknownWeight = knownCount == 0 ? 1.0 : knownTotal / static_cast<double>(knownCount);
  double total = 0.0;
  double done = 0.0;
  for (std::size_t i = 0; i < durations_.size(); ++i) {
    const double weight = durations_[i].value_or(unknownWeight);
    total += weight;
    done += weight * fractions_[i];
  }

  BatchProgress progress;
  progress.fileCount = durations_.size();
  progress.currentFile = started_;
  progress.filesFinished = finished_;
  // A batch without files has no weight and counts as complete, which also avoids dividing by
  // zero.
  progress.fraction = total > 0.0 ? done / total : 1.0;
  if (firstStart_ && progress.fraction >= kFractionForEstimate) {
    const double elapsed = std::chrono::duration<double>(now - *firstStart_).count();
    // Assumes the pace holds: 30 s spent on a quarter of the work leaves 30 * 0.75 / 0.25 = 90 s.
    const double left = elapsed * (1.0 - progress.fraction) / progress.fraction;
    progress.timeLeft = std::chrono::seconds(std::llround(left));
  }
  return progress;
}

}  // namespace decklist::infra::convert::detail
