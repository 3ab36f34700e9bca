// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Converts a list of files on worker threads, for "send music from the
// computer". One bad file does not stop the others; each job gets its own
// result, in the order of the jobs; the longest files begin first (by the
// durations the files state), so that a long one does not run on alone at
// the end. Up to Workers() files are under way at
// once (about one per core, see DefaultWorkers), converted on at most one
// thread per core: when the files under way outnumber the threads, the
// threads take turns between them a few seconds of audio at a time, so that
// all of them advance together and no core idles while a last file runs
// alone.
//
// Threads: Start() returns at once. The callbacks run on a worker thread,
// never two at a time: the progress callback as files start, advance (at most
// about ten times a second) and finish; the file callback once per job, as
// soon as that job is done (skipped ones included); the completion callback
// once, after the last job, with every result in. A Qt caller hands them on to its GUI
// thread (QMetaObject::invokeMethod with Qt::QueuedConnection). Callbacks
// must not throw, nor destroy the batch (that waits for the very thread they
// run on). RunToCompletion() is the blocking form for the command line.
#include <atomic>
#include <barrier>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "infra/convert/BatchProgress.h"
#include "infra/convert/ConversionResult.h"
#include "infra/convert/ConversionSettings.h"
#include "infra/convert/detail/BatchProgressTracker.h"

namespace decklist::infra::convert {

struct ConversionJob {
  std::filesystem::path source;
  std::filesystem::path destination;
  ConversionSettings settings;
};

class ConversionBatch {
 public:
  using ProgressCallback = std::function<void(const BatchProgress&)>;
  using CompletionCallback = std::function<void(const std::vector<ConversionResult>&)>;
  using FileCallback = std::function<void(std::size_t job, const ConversionResult& result)>;

  // Workers for `jobCount` files: one per core, a few more when that makes
  // the files fill whole rounds (detail/WorkerCount.h), as far as memory
  // allows (a worker holds little more than its codecs' buffers); at least one.
  static std::size_t DefaultWorkers(std::size_t jobCount);

  // `workerCount` 0 stands for DefaultWorkers(jobs.size()); `threadCount`
  // 0 for one per core. Neither exceeds the other, nor the jobs.
  explicit ConversionBatch(std::vector<ConversionJob> jobs, std::size_t workerCount = 0, std::size_t threadCount = 0);
  // Cancels what is still running and waits for it (its files are removed).
  ~ConversionBatch();
  ConversionBatch(const ConversionBatch&) = delete;
  ConversionBatch& operator=(const ConversionBatch&) = delete;

  // Files under way at once.
  std::size_t Workers() const { return workerCount_; }

  // Before Start: each converted file stops short of its final name and its
  // result's `output` holds it, for the caller to finish and commit.
  void LeaveOutputsUncommitted() { uncommitted_ = true; }

  // Starts the workers and returns. A batch runs once; a second call does nothing.
  void Start(ProgressCallback progress = {}, CompletionCallback completion = {}, FileCallback fileDone = {});
  // Runs the batch and waits for it; callbacks still come from the workers.
  std::vector<ConversionResult> RunToCompletion(ProgressCallback progress = {});

  // From any thread: running conversions stop and remove their files, jobs
  // not begun are skipped; both report Cancelled. Returns at once.
  void Cancel();
  // Blocks until every worker has ended (the completion callback included).
  void Wait();

  // One result per job; complete once Wait() returned or the completion
  // callback runs.
  const std::vector<ConversionResult>& Results() const { return results_; }

 private:
  struct Running;
  // Runs once every thread has probed: sets the order the jobs begin in.
  struct OrderJobs {
    ConversionBatch* batch;
    void operator()() const noexcept { batch->OrderByLength(); }
  };

  void Work();
  void ProbeDurations();
  void OrderByLength() noexcept;
  void ConvertJobs();
  // The next file to take a turn on, or an empty pointer once none is left.
  std::unique_ptr<Running> NextTurn();
  // Opens job `index`, or skips it once the batch is cancelled (empty then).
  std::unique_ptr<Running> Begin(std::size_t index);
  void GiveBack(std::unique_ptr<Running> running);
  void End(std::unique_ptr<Running> running);
  void ReportAdvance(std::size_t index, double fraction);
  void ReportDone(std::size_t index);
  template <typename Change>
  void Report(Change&& change, bool always);

  std::vector<ConversionJob> jobs_;
  std::size_t workerCount_;
  std::size_t threadCount_;
  std::vector<ConversionResult> results_;
  ProgressCallback progress_;
  CompletionCallback completion_;
  FileCallback fileDone_;
  bool uncommitted_ = false;
  std::atomic<bool> cancelled_{false};
  std::atomic<std::size_t> nextToProbe_{0};
  std::atomic<std::size_t> workersRunning_{0};
  std::vector<double> lengths_;      // seconds, infinite when unknown
  std::vector<std::size_t> order_;   // the jobs longest first
  std::optional<std::barrier<OrderJobs>> allProbed_;

  std::mutex turnMutex_;  // guards the three below
  std::condition_variable turnsChanged_;
  std::deque<std::unique_ptr<Running>> waitingTurn_;
  std::size_t nextToConvert_ = 0;  // into order_
  std::size_t underWay_ = 0;  // begun and not ended: waiting or taking a turn

  std::mutex reportMutex_;  // guards the tracker and serialises the callbacks
  detail::BatchProgressTracker tracker_;
  detail::BatchProgressTracker::Clock::time_point lastReport_{};

  // Last, so that the threads end before anything they use goes away.
  std::vector<std::jthread> workers_;
};

}  // namespace decklist::infra::convert
