// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/ConversionBatch.h"

#include <unistd.h>

#include <algorithm>

#include "infra/convert/AudioConverter.h"
#include "infra/convert/SourceProbe.h"
#include "infra/convert/detail/WorkerCount.h"

namespace decklist::infra::convert {
namespace {

using Clock = detail::BatchProgressTracker::Clock;
constexpr auto kReportInterval = std::chrono::milliseconds(100);
// What one worker may need at most: a decoder's and an encoder's buffers,
// the resampler's queue and the demuxer's probe, with room to spare.
constexpr std::size_t kWorkerBytes = 64u * 1024u * 1024u;

}  // namespace

ConversionBatch::ConversionBatch(std::vector<ConversionJob> jobs, std::size_t workerCount)
    : jobs_(std::move(jobs)),
      // At least one worker, so that even an empty batch completes.
      workerCount_(std::clamp<std::size_t>(workerCount == 0 ? DefaultWorkers(jobs_.size()) : workerCount, 1,
                                           std::max<std::size_t>(jobs_.size(), 1))),
      results_(jobs_.size()),
      tracker_(jobs_.size()) {}

ConversionBatch::~ConversionBatch() {
  Cancel();
  Wait();
}

std::size_t ConversionBatch::DefaultWorkers(std::size_t jobCount) {
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const std::size_t byMemory = pages > 0 && pageSize > 0
                                   ? static_cast<std::size_t>(pages) / (kWorkerBytes / static_cast<std::size_t>(pageSize))
                                   : 1;
  return detail::WorkersFor(jobCount, std::thread::hardware_concurrency(), byMemory);
}

void ConversionBatch::Start(ProgressCallback progress, CompletionCallback completion, FileCallback fileDone) {
  if (!workers_.empty()) return;
  progress_ = std::move(progress);
  completion_ = std::move(completion);
  fileDone_ = std::move(fileDone);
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
      ReportDone(i);
      continue;
    }
    Report([&] { tracker_.Started(i, Clock::now()); }, true);
    results_[i] = ConvertJob(i);
    Report([&] { tracker_.Finished(i); }, true);
    ReportDone(i);
  }
}

void ConversionBatch::ReportDone(std::size_t index) {
  if (!fileDone_) return;
  const std::lock_guard lock(reportMutex_);
  fileDone_(index, results_[index]);
}

ConversionResult ConversionBatch::ConvertJob(std::size_t index) {
  const ConversionJob& job = jobs_[index];
  const AudioConverter converter(job.settings);
  const ConversionProgress progress = [this, index](double fraction) {
    ReportAdvance(index, fraction);
    return !cancelled_;
  };
  if (uncommitted_) return converter.ConvertUncommitted(job.source, job.destination, progress);
  return converter.Convert(job.source, job.destination, progress);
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

}  // namespace decklist::infra::convert
