// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/ConversionBatch.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <numeric>

#include "infra/convert/ConvertedFile.h"
#include "infra/convert/SourceProbe.h"
#include "infra/convert/SteppedConversion.h"
#include "infra/convert/detail/WorkerCount.h"

namespace decklist::infra::convert {
namespace {

using Clock = detail::BatchProgressTracker::Clock;
constexpr auto kReportInterval = std::chrono::milliseconds(100);
// What one worker may need at most: a decoder's and an encoder's buffers,
// the resampler's queue and the demuxer's probe, with room to spare.
constexpr std::size_t kWorkerBytes = 64u * 1024u * 1024u;
// Audio converted in one turn: some 20 ms of a core's time for MP3, long
// enough that taking turns costs nothing to speak of.
constexpr double kTurnSeconds = 4.0;

std::size_t Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace

// A file under way. Its conversion calls back into `progress`, which is
// declared first so that it goes last.
struct ConversionBatch::Running {
  Running(ConversionBatch& batch, std::size_t job)
      : index(job),
        progress([&batch, job](double fraction) {
          batch.ReportAdvance(job, fraction);
          return !batch.cancelled_;
        }),
        conversion(batch.jobs_[job].settings, batch.jobs_[job].source, batch.jobs_[job].destination, progress) {}

  std::size_t index;
  ConversionProgress progress;
  SteppedConversion conversion;
};

ConversionBatch::ConversionBatch(std::vector<ConversionJob> jobs, std::size_t workerCount, std::size_t threadCount)
    : jobs_(std::move(jobs)),
      // At least one worker, so that even an empty batch completes.
      workerCount_(std::clamp<std::size_t>(workerCount == 0 ? DefaultWorkers(jobs_.size()) : workerCount, 1,
                                           std::max<std::size_t>(jobs_.size(), 1))),
      threadCount_(std::min(workerCount_, threadCount == 0 ? Cores() : threadCount)),
      results_(jobs_.size()),
      lengths_(jobs_.size(), std::numeric_limits<double>::infinity()),
      order_(jobs_.size()),
      tracker_(jobs_.size()) {
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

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
  allProbed_.emplace(static_cast<std::ptrdiff_t>(threadCount_), OrderJobs{this});
  workersRunning_ = threadCount_;
  workers_.reserve(threadCount_);
  for (std::size_t i = 0; i < threadCount_; ++i) workers_.emplace_back([this] { Work(); });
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
  // only grows; and every length, so the longest files begin first.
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
    if (seconds) lengths_[i] = *seconds;
    const std::lock_guard lock(reportMutex_);
    tracker_.SetDuration(i, seconds);
  }
}

// A file of unknown length may be long: it begins with the longest. Ties
// keep the jobs' order.
void ConversionBatch::OrderByLength() noexcept {
  std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
    return lengths_[a] != lengths_[b] ? lengths_[a] > lengths_[b] : a < b;
  });
}

void ConversionBatch::ConvertJobs() {
  while (std::unique_ptr<Running> running = NextTurn()) {
    if (running->conversion.Step(kTurnSeconds)) {
      GiveBack(std::move(running));
    } else {
      End(std::move(running));
    }
  }
}

std::unique_ptr<ConversionBatch::Running> ConversionBatch::NextTurn() {
  std::unique_lock lock(turnMutex_);
  while (true) {
    // A file not begun goes first: else the files given back would keep
    // the threads and the last ones would begin only as others end.
    if (nextToConvert_ < jobs_.size() && underWay_ < workerCount_) {
      const std::size_t index = order_[nextToConvert_++];
      ++underWay_;
      lock.unlock();
      if (std::unique_ptr<Running> begun = Begin(index)) return begun;
      lock.lock();
      // Skipped: a thread that waited while it was counted may go on (or end).
      --underWay_;
      turnsChanged_.notify_all();
      continue;
    }
    if (!waitingTurn_.empty()) {
      std::unique_ptr<Running> next = std::move(waitingTurn_.front());
      waitingTurn_.pop_front();
      return next;
    }
    // Every file is taken: the threads that hold one give it back or end it.
    if (underWay_ == 0) return {};
    turnsChanged_.wait(lock);
  }
}

std::unique_ptr<ConversionBatch::Running> ConversionBatch::Begin(std::size_t index) {
  if (cancelled_) {
    results_[index] = {ConversionStatus::Cancelled, "skipped " + jobs_[index].source.string()};
    ReportDone(index);
    return {};
  }
  Report([&] { tracker_.Started(index, Clock::now()); }, true);
  return std::make_unique<Running>(*this, index);
}

void ConversionBatch::GiveBack(std::unique_ptr<Running> running) {
  {
    const std::lock_guard lock(turnMutex_);
    waitingTurn_.push_back(std::move(running));
  }
  turnsChanged_.notify_one();
}

void ConversionBatch::End(std::unique_ptr<Running> running) {
  const std::size_t index = running->index;
  ConversionResult result = std::move(running->conversion.Result());
  running.reset();  // its source closed, its file left only in the result
  results_[index] = uncommitted_ ? std::move(result) : CommitConverted(std::move(result));
  Report([&] { tracker_.Finished(index); }, true);
  ReportDone(index);
  {
    const std::lock_guard lock(turnMutex_);
    --underWay_;
  }
  // Waiting threads may begin the next file, or end.
  turnsChanged_.notify_all();
}

void ConversionBatch::ReportDone(std::size_t index) {
  if (!fileDone_) return;
  const std::lock_guard lock(reportMutex_);
  fileDone_(index, results_[index]);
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
