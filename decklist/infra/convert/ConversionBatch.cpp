#include "infra/convert/ConversionBatch.h"

#include <algorithm>

#include "infra/convert/AudioConverter.h"
#include "infra/convert/SourceProbe.h"

namespace decklist::convert {
namespace {

using Clock = detail::BatchProgressTracker::Clock;
constexpr auto kReportInterval = std::chrono::milliseconds(100);

}  // namespace

ConversionBatch::ConversionBatch(std::vector<ConversionJob> jobs, std::size_t workerCount)
    : jobs_(std::move(jobs)),
      // At least one worker, so that even an empty batch completes.
      workerCount_(std::clamp<std::size_t>(workerCount, 1, std::max<std::size_t>(jobs_.size(), 1))),
      results_(jobs_.size()),
      tracker_(jobs_.size()) {}

ConversionBatch::~ConversionBatch() {
  Cancel();
  Wait();
}

void ConversionBatch::Start(ProgressCallback progress, CompletionCallback completion) {
  if (!workers_.empty()) return;
  progress_ = std::move(progress);
  completion_ = std::move(completion);
  allProbed_.emplace(static_cast<std::ptrdiff_t>(workerCount_));
  workersRunning_ = workerCount_;
  workers_.reserve(workerCount_);
  for (std::size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
}

std::vector<ConversionResult> ConversionBatch::RunToCompletion(ProgressCallback progress) {
  Start(std::move(progress));
  Wait();
  return results_;
}

void ConversionBatch::Cancel() { cancelled_ = true; }

void ConversionBatch::Wait() {
  for (std::jthread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void ConversionBatch::Work() {
  ProbeDurations();
  // Every weight is known before any file reports, so the whole's fraction
  // only grows.
  allProbed_->arrive_and_wait();
  ConvertJobs();
  if (workersRunning_.fetch_sub(1, std::memory_order_acq_rel) == 1 && completion_) {
    const std::lock_guard lock(reportMutex_);
    completion_(results_);
  }
}

void ConversionBatch::ProbeDurations() {
  for (std::size_t i = nextToProbe_++; i < jobs_.size() && !cancelled_; i = nextToProbe_++) {
    std::optional<double> seconds;
    if (const auto duration = SourceDuration(jobs_[i].source)) seconds = duration->count();
    const std::lock_guard lock(reportMutex_);
    tracker_.SetDuration(i, seconds);
  }
}

void ConversionBatch::ConvertJobs() {
  for (std::size_t i = nextToConvert_++; i < jobs_.size(); i = nextToConvert_++) {
    if (cancelled_) {
      results_[i] = {ConversionStatus::Cancelled, "skipped " + jobs_[i].source.string()};
      continue;
    }
    Report([&] { tracker_.Started(i, Clock::now()); }, true);
    results_[i] = ConvertJob(i);
    Report([&] { tracker_.Finished(i); }, true);
  }
}

ConversionResult ConversionBatch::ConvertJob(std::size_t index) {
  const ConversionJob& job = jobs_[index];
  const AudioConverter converter(job.settings);
  return converter.Convert(job.source, job.destination, [this, index](double fraction) {
    ReportAdvance(index, fraction);
    return !cancelled_;
  });
}

void ConversionBatch::ReportAdvance(std::size_t index, double fraction) {
  Report([&] { tracker_.Advanced(index, fraction); }, false);
}

template <typename Change>
void ConversionBatch::Report(Change&& change, bool always) {
  const std::lock_guard lock(reportMutex_);
  change();
  const Clock::time_point now = Clock::now();
  if (!progress_ || (!always && now - lastReport_ < kReportInterval)) return;
  lastReport_ = now;
  progress_(tracker_.Snapshot(now));
}

}  // namespace decklist::convert
