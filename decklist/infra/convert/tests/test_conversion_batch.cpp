// SPDX-License-Identifier: GPL-3.0-or-later
// Batches: per-job results in order, one bad file not stopping the others,
// progress from the workers one call at a time, and cancelling.
#include <gtest/gtest.h>

#include <future>

#include "infra/testsupport/ConvertFixtures.h"
#include "infra/convert/AudioConverter.h"
#include "infra/convert/ConversionBatch.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"

namespace decklist::infra::convert {
namespace {

using testing::FolderNames;
using testing::MakeAudioFile;

// Names that are neither a source nor a finished output: temporary files.
std::vector<std::string> Leftovers(const std::filesystem::path& folder) {
  std::vector<std::string> left;
  for (const std::string& name : FolderNames(folder)) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // name with the marker further in is not counted.
    if (name.rfind(".~cv", 0) == 0) left.push_back(name);
  }
  return left;
}

// `count` jobs converting one 4 s file into `dir`/out, long enough to be
// caught running.
std::vector<ConversionJob> JobsOfOneSource(const std::filesystem::path& dir, int count) {
  const auto source = MakeAudioFile(dir, "a.flac", "-c:a flac", 4.0);
  std::filesystem::create_directories(dir / "out");
  std::vector<ConversionJob> jobs;
  // The jobs share one source and differ only in destination, "0.mp3", "1.mp3" and so on, so they
  // weigh the same in the batch's progress. The empty braces leave the conversion settings at
  // their defaults.
  for (int i = 0; i < count; ++i) jobs.push_back({source, dir / "out" / (std::to_string(i) + ".mp3"), {}});
  return jobs;
}

// Checks that progress calls never overlap and never go backwards.
class ProgressLog {
 public:
  ConversionBatch::ProgressCallback Callback() {
    // The callback holds a pointer to this log, so the log must outlive the batch that calls it.
    return [this](const BatchProgress& progress) {
      // The exchange returns the former value: true means another thread is still between this
      // line and the reset at the end. The flag is atomic so that an overlap is detected rather
      // than being a data race itself.
      EXPECT_FALSE(inside_.exchange(true)) << "two progress calls at once";
      EXPECT_GE(progress.fraction, last_.fraction);
      EXPECT_GE(progress.filesFinished, last_.filesFinished);
      last_ = progress;
      ++calls_;
      inside_ = false;
    };
  }
  const BatchProgress& Last() const { return last_; }
  int Calls() const { return calls_; }

 private:
  std::atomic<bool> inside_{false};
  // Neither this nor the counter is atomic or locked: they rely on the calls being serial, which
  // is what the flag checks. Read them only once the batch has ended.
  BatchProgress last_;
  int calls_ = 0;
};

TEST(ConversionBatch, OneBadFileDoesNotStopTheOthers) {
  const testsupport::TempDir dir;
  const auto in = dir.Path() / "in";
  const auto out = dir.Path() / "out";
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(out);
  std::vector<ConversionJob> jobs;
  for (const char* name : {"a.flac", "b.flac", "c.flac", "d.flac"}) {
    jobs.push_back({MakeAudioFile(in, name, "-c:a flac", 1.0), out / (std::string(name) + ".mp3"), {}});
  }
  testsupport::WriteFileBytes(in / "bad.flac", std::string(4000, 'x'));
  // Order matters for the expected statuses below. This insertion gives a, bad, b, c, d; the next
  // one, at position 3, gives a, bad, b, vanished, c, d; the occupied destination is then appended
  // as the seventh job. Job 0 stays a.flac throughout, so its source can be reused.
  jobs.insert(jobs.begin() + 1, {in / "bad.flac", out / "bad.mp3", {}});
  // Listed, then deleted before its turn came.
  std::filesystem::copy_file(jobs[0].source, in / "vanished.flac");
  jobs.insert(jobs.begin() + 3, {in / "vanished.flac", out / "vanished.mp3", {}});
  std::filesystem::remove(in / "vanished.flac");
  testsupport::WriteFileBytes(out / "taken.ogg", std::string("keep"));
  // A readable source with a destination that already exists: the only thing wrong with this job
  // is the occupied name, and the file there must keep its bytes.
  jobs.push_back({jobs[0].source, out / "taken.ogg", {OutputFormat::OggVorbis, 192, 5, false}});

  ProgressLog log;
  const std::vector<ConversionResult> results = ConversionBatch(jobs).RunToCompletion(log.Callback());

  const std::vector<ConversionStatus> expected{
      ConversionStatus::Converted, ConversionStatus::SourceUnreadable, ConversionStatus::Converted,
      ConversionStatus::SourceUnreadable, ConversionStatus::Converted, ConversionStatus::Converted,
      ConversionStatus::DestinationExists};
  ASSERT_EQ(results.size(), expected.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].status, expected[i]) << i << ": " << results[i].message;
    // Success is not taken on the status alone: the output must decode as well.
    if (results[i].Succeeded()) {
      EXPECT_TRUE(testsupport::AudioDecodes(jobs[i].destination)) << i;
    }
  }
  EXPECT_EQ(testsupport::ReadFileBytes(out / "taken.ogg"), "keep");
  // Comparing the whole listing also shows that the failed jobs left neither an output nor a
  // temporary file.
  EXPECT_EQ(FolderNames(out), (std::vector<std::string>{"a.flac.mp3", "b.flac.mp3", "c.flac.mp3", "d.flac.mp3",
                                                        "taken.ogg"}));
  EXPECT_EQ(log.Last().fileCount, jobs.size());
  EXPECT_EQ(log.Last().currentFile, jobs.size());
  // Failed jobs count as finished too, so all seven are reported and the fraction still reaches 1.
  EXPECT_EQ(log.Last().filesFinished, jobs.size());
  EXPECT_DOUBLE_EQ(log.Last().fraction, 1.0);
  // At least two calls for each job, so 14 for these seven, including the jobs that fail.
  EXPECT_GE(log.Calls(), 2 * static_cast<int>(jobs.size()));
}

TEST(ConversionBatch, StartReturnsAndCompletionComesFromAWorker) {
  const testsupport::TempDir dir;
  std::vector<ConversionJob> jobs;
  for (const char* name : {"a.flac", "b.flac", "c.flac"}) {
    jobs.push_back({MakeAudioFile(dir.Path(), name, "-c:a flac", 1.0), dir.Path() / (std::string(name) + ".ogg"),
                    {OutputFormat::OggVorbis, 192, 4, false}});
  }
  ConversionBatch batch(jobs);
  std::promise<std::thread::id> completedOn;
  std::vector<ConversionStatus> seen;
  batch.Start({}, [&](const std::vector<ConversionResult>& results) {
    // The statuses are stored before the promise is fulfilled, so they are complete by the time
    // the waiting thread goes on.
    for (const auto& result : results) seen.push_back(result.status);
    completedOn.set_value(std::this_thread::get_id());
  });
  auto completion = completedOn.get_future();
  // The wait is bounded so that a completion that never comes fails the test instead of hanging
  // it.
  ASSERT_EQ(completion.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_NE(completion.get(), std::this_thread::get_id());
  // The completion callback runs on a worker, which may still be winding down when the future is
  // ready; wait for the batch before reading its results.
  batch.Wait();
  EXPECT_EQ(seen, std::vector<ConversionStatus>(3, ConversionStatus::Converted));
  ASSERT_EQ(batch.Results().size(), 3u);
  EXPECT_TRUE(batch.Results()[2].Succeeded());
}

// More files under way than threads: the threads take turns between them
// (each file is longer than one turn, so all three begin before any ends),
// and each comes out byte for byte as a conversion on its own makes it.
TEST(ConversionBatch, FilesTakeTurnsOnFewerThreadsWithoutMixingThem) {
  const testsupport::TempDir dir;
  const auto in = dir.Path() / "in";
  const auto alone = dir.Path() / "alone";
  const auto batched = dir.Path() / "batched";
  for (const auto& folder : {in, alone, batched}) std::filesystem::create_directories(folder);
  // The sources differ in length, content, channels and sample rate, so encoder or resampler state
  // leaking from one file to another would show in the bytes.
  const std::vector<std::filesystem::path> sources{MakeAudioFile(in, "a.flac", "-c:a flac", 9.0),
                                                   MakeAudioFile(in, "b.flac", "-c:a flac", 6.0, {}, true),
                                                   MakeAudioFile(in, "c.flac", "-c:a flac -ac 1 -ar 22050", 5.0)};
  std::vector<ConversionJob> jobs;
  for (const auto& source : sources) {
    const auto name = source.filename().replace_extension(".mp3");
    // The reference copy is made first, by a converter of its own with the same default settings
    // the batch job gets.
    ASSERT_TRUE(AudioConverter().Convert(source, alone / name).Succeeded());
    jobs.push_back({source, batched / name, {}});
  }

  std::size_t mostBegunBeforeAnyEnded = 0;
  // Three files under way on two threads.
  ConversionBatch batch(jobs, 3, 2);
  const std::vector<ConversionResult> results = batch.RunToCompletion([&](const BatchProgress& progress) {
    // The peak of files begun is taken only while none has finished. With two threads it can reach
    // 3 only if a thread leaves one file unfinished to begin another. No lock is needed, as
    // progress calls come one at a time.
    if (progress.filesFinished == 0) mostBegunBeforeAnyEnded = std::max(mostBegunBeforeAnyEnded, progress.currentFile);
  });

  EXPECT_EQ(mostBegunBeforeAnyEnded, 3u);
  ASSERT_EQ(results.size(), jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    ASSERT_TRUE(results[i].Succeeded()) << results[i].message;
    const auto name = jobs[i].destination.filename();
    EXPECT_EQ(testsupport::ReadFileBytes(batched / name), testsupport::ReadFileBytes(alone / name)) << name;
  }
  EXPECT_EQ(Leftovers(batched), std::vector<std::string>{});
}

TEST(ConversionBatch, LongestFilesBeginFirstAndResultsKeepTheJobsOrder) {
  const testsupport::TempDir dir;
  // Listed neither longest first nor shortest first, so that neither the given order nor its
  // reverse passes for the order by length.
  const std::vector<std::pair<std::string, double>> sources{{"short.flac", 1.0}, {"long.flac", 3.0}, {"middle.flac", 2.0}};
  std::vector<ConversionJob> jobs;
  for (const auto& [name, seconds] : sources) {
    jobs.push_back({MakeAudioFile(dir.Path(), name, "-c:a flac", seconds), dir.Path() / (name + ".mp3"), {}});
  }
  std::vector<std::size_t> ended;
  // With one worker the files end in the order they began, so the order of ending can stand for
  // the order of starting.
  ConversionBatch batch(jobs, 1);
  batch.Start({}, {}, [&](std::size_t job, const ConversionResult&) { ended.push_back(job); });
  batch.Wait();

  // Indexes into the jobs: 3 s, then 2 s, then 1 s.
  EXPECT_EQ(ended, (std::vector<std::size_t>{1, 2, 0}));
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_TRUE(batch.Results()[i].Succeeded()) << batch.Results()[i].message;
    // Each output must be as long as its own source. The lengths are a second apart, so the 0.05 s
    // tolerance for the encoder cannot hide two swapped jobs.
    EXPECT_NEAR(testing::DecodedSeconds(jobs[i].destination), sources[i].second, 0.05) << i;
  }
}

TEST(ConversionBatch, EmptyBatchCompletes) {
  ConversionBatch batch({});
  bool completed = false;
  // The flag starts false and is set only here, so the test also fails if the callback is never
  // called for an empty batch.
  batch.Start({}, [&](const std::vector<ConversionResult>& results) { completed = results.empty(); });
  batch.Wait();
  EXPECT_TRUE(completed);
}

TEST(ConversionBatch, CancelStopsRunningFilesAndSkipsTheRest) {
  const testsupport::TempDir dir;
  const std::vector<ConversionJob> jobs = JobsOfOneSource(dir.Path(), 8);
  const auto out = dir.Path() / "out";

  // Two workers, so that jobs remain to be skipped.
  ConversionBatch batch(jobs, 2);
  const std::vector<ConversionResult> results = batch.RunToCompletion([&](const BatchProgress& progress) {
    // Cancel is called from inside a progress call, so it must not wait for the workers or for
    // that call to return. Later calls above the threshold repeat it, which must be harmless. With
    // eight equal files, 0.2 is 1.6 files' worth of work, so the two workers are still on their
    // early jobs.
    if (progress.fraction > 0.2) batch.Cancel();
  });

  std::size_t converted = 0;
  std::size_t skipped = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].Succeeded()) {
      ++converted;
      EXPECT_TRUE(testsupport::AudioDecodes(jobs[i].destination));
    } else {
      EXPECT_EQ(results[i].status, ConversionStatus::Cancelled) << results[i].message;
      EXPECT_FALSE(std::filesystem::exists(jobs[i].destination));
      // Jobs cut off while running and jobs never begun share the Cancelled status; only the start
      // of the message tells them apart.
      if (results[i].message.rfind("skipped", 0) == 0) ++skipped;
    }
  }
  EXPECT_LT(converted, 4u);
  EXPECT_GE(skipped, 4u);
  EXPECT_EQ(Leftovers(out), std::vector<std::string>{});
  // Together with the checks in the loop, this means that the folder holds the converted files and
  // nothing else.
  EXPECT_EQ(FolderNames(out).size(), converted);
}

TEST(ConversionBatch, DestroyingARunningBatchCancelsAndCleansUp) {
  const testsupport::TempDir dir;
  const std::vector<ConversionJob> jobs = JobsOfOneSource(dir.Path(), 4);
  const auto out = dir.Path() / "out";
  std::promise<void> underway;
  // Progress is reported many times, but a promise may be set only once; a second set_value would
  // throw. Both objects are declared outside the block so that they outlive the batch whose
  // callback uses them.
  std::atomic<bool> told{false};
  {
    ConversionBatch batch(jobs);
    batch.Start([&](const BatchProgress& progress) {
      if (progress.fraction > 0.0 && !told.exchange(true)) underway.set_value();
    });
    // Without this wait the batch might be destroyed before any file was under way, and nothing
    // would be tested.
    underway.get_future().wait();
  }
  // Checked straight after the destructor, which therefore has to have stopped the workers and
  // removed their temporary files before it returned.
  EXPECT_EQ(Leftovers(out), std::vector<std::string>{});
  for (const std::string& name : FolderNames(out)) {
    // A file may have finished before the cancel; whatever bears a final name must be complete.
    EXPECT_TRUE(testsupport::AudioDecodes(out / name)) << name;
  }
}

TEST(ConversionBatch, FullPlayerFailsItsFilesAndTheRestConvert) {
  const testsupport::TempDir dir;
  const testing::SmallTmpfs player(dir.Path() / "player", "200k");
  if (!player.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  // At 320 kbit/s, 8 s of sound takes about 320 kB, well over the 200 kB the small disk holds.
  const auto big = MakeAudioFile(dir.Path(), "big.flac", "-c:a flac", 8.0, std::nullopt, true);
  const auto small = MakeAudioFile(dir.Path(), "small.flac", "-c:a flac", 1.0);
  const ConversionSettings loud{OutputFormat::Mp3, 320, 5, false};
  // The jobs before and after the failing one write to the ordinary folder, so the full disk can
  // affect only the middle one.
  const std::vector<ConversionJob> jobs{
      {small, dir.Path() / "first.mp3", loud},
      {big, player.Path() / "big.mp3", loud},
      {small, dir.Path() / "second.mp3", loud},
  };
  const std::vector<ConversionResult> results = ConversionBatch(jobs).RunToCompletion();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].Succeeded()) << results[0].message;
  EXPECT_EQ(results[1].status, ConversionStatus::DiskFull) << results[1].message;
  EXPECT_TRUE(results[2].Succeeded()) << results[2].message;
  EXPECT_EQ(FolderNames(player.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace decklist::infra::convert
