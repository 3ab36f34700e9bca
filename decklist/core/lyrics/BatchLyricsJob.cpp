// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/BatchLyricsJob.h"

#include <QEventLoop>
#include <QThread>
#include <algorithm>

#include "core/lyrics/LyricsMatch.h"
#include "core/player/PlayerLayout.h"
#include "core/lyrics/LyricsSession.h"
#include "platform/AnsiFile.h"
#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Finds and saves lyrics for a list of tracks on worker threads and gathers the outcomes into one
// summary. In Work, each worker draws track indexes from a shared atomic counter, runs
// FetchTrackLyrics through a session of its own and stores the result under that index. Progress
// and thread ends are queued to the job's thread, so done_ and workersRunning_ need no lock. The
// last WorkerEnded builds summary_ and emits finished, which also lets Run return.
LyricsTrackResult FetchTrackLyrics(LyricsSession& lyrics, const LyricsTrack& track) {
  const AnsiPath target = PlayerLayout::LyricsFileFor(track.path);
  if (platform::FileExists(target.Bytes())) return {LyricsOutcome::kSkipped, {}};
  // The title as listed first; when that finds nothing to take, once more
  // without its bracketed parts ("晚风 (现场)" as "晚风").
  std::vector<std::string> titles = {track.title};
  // A title that is all brackets, such as "(Intro)", leaves an empty text and gets no second
  // search.
  if (const std::string plain = WithoutBracketedParts(track.title); !plain.empty() && plain != track.title)
    titles.push_back(plain);
  std::optional<int> hit;
  for (const std::string& title : titles) {
    const LyricsSearchResult search = lyrics.SearchLyrics(title, track.artist);
    if (search.status == LyricsSearchStatus::kNetworkFailed)
      return {LyricsOutcome::kFailed, "the lyrics service did not answer"};
    if (search.status == LyricsSearchStatus::kUnreadableReply)
      return {LyricsOutcome::kFailed, "the lyrics service's reply could not be read"};
    if (search.status == LyricsSearchStatus::kRead) hit = BestLyricsHit(lyrics.Hits(), track.title, track.artist);
    // The hit number counts within the session's present list, which a further search would
    // replace.
    if (hit) break;
  }
  if (!hit) return {LyricsOutcome::kNotFound, {}};
  const LyricsDownloadResult download = lyrics.DownloadLyrics(*hit, target);
  switch (download.status) {
    case LyricsDownloadStatus::kSaved:
      return {LyricsOutcome::kSaved, {}};
    case LyricsDownloadStatus::kRefused:
      return {LyricsOutcome::kFailed, "the lyrics file may not be replaced"};
    case LyricsDownloadStatus::kDownloadFailed:
      return {LyricsOutcome::kFailed, "the download failed"};
    case LyricsDownloadStatus::kOutsidePlayer:
      return {LyricsOutcome::kFailed, "the lyrics file leads off the player"};
    case LyricsDownloadStatus::kFileError:
      return {LyricsOutcome::kFailed, download.fileError};
  }
  return {LyricsOutcome::kFailed, {}};
}

// results_ is sized from the member tracks_, which is declared earlier and so already filled; an
// inFlight below 1 becomes 1, so that tracks always get a worker.
BatchLyricsJob::BatchLyricsJob(std::vector<LyricsTrack> tracks, LyricsEndpoint endpoint, int inFlight,
                               QObject* parent)
    : QObject(parent),
      tracks_(std::move(tracks)),
      endpoint_(std::move(endpoint)),
      inFlight_(std::max(1, inFlight)),
      results_(tracks_.size()) {}

// The workers use this object's members, and a QThread must not be destroyed while it runs.
BatchLyricsJob::~BatchLyricsJob() {
  Cancel();
  for (const auto& worker : workers_) worker->wait();
}

void BatchLyricsJob::Start() {
  if (started_) return;
  started_ = true;
  const int workers = static_cast<int>(std::min(tracks_.size(), static_cast<size_t>(inFlight_)));
  if (workers == 0) {
    // Queued, so that finished comes only after Run has entered its loop; the count raised below
    // is 1 by then and WorkerEnded takes it to 0.
    QMetaObject::invokeMethod(this, [this] { WorkerEnded(); }, Qt::QueuedConnection);
    ++workersRunning_;
    return;
  }
  for (int i = 0; i < workers; ++i) {
    workers_.emplace_back(QThread::create([this] { Work(); }));
    connect(workers_.back().get(), &QThread::finished, this, &BatchLyricsJob::WorkerEnded);
    ++workersRunning_;
    workers_.back()->start();
  }
}

void BatchLyricsJob::Cancel() { cancelled_ = true; }

void BatchLyricsJob::Work() {
  // Made in the worker's thread: its sockets belong to that thread's loop.
  LyricsSession lyrics(endpoint_);
  while (!cancelled_) {
    // Each index goes to one worker. The counter may pass the end: 5 tracks and 4 workers leave it
    // at 9, as each worker draws one index too many before it stops.
    const size_t index = next_.fetch_add(1);
    if (index >= tracks_.size()) break;
    // No lock is needed: workers write different elements and the vector is never resized.
    results_[index] = FetchTrackLyrics(lyrics, tracks_[index]);
    QMetaObject::invokeMethod(this, [this, index] { TrackEnded(index); }, Qt::QueuedConnection);
  }
}

void BatchLyricsJob::TrackEnded(size_t index) {
  ++done_;
  emit progress(done_, TrackCount(), FromAnsi(tracks_[index].path));
}

void BatchLyricsJob::WorkerEnded() {
  if (--workersRunning_ > 0) return;
  // QThread emits finished from the ending thread itself, so the threads are joined before
  // results_ is read.
  for (const auto& worker : workers_) worker->wait();
  summary_ = BatchLyricsSummary{};
  summary_.cancelled = cancelled_;
  summary_.tracks = results_;
  for (const LyricsTrackResult& result : results_) {
    switch (result.outcome) {
      case LyricsOutcome::kSaved: ++summary_.saved; break;
      case LyricsOutcome::kSkipped: ++summary_.skipped; break;
      case LyricsOutcome::kNotFound: ++summary_.notFound; break;
      case LyricsOutcome::kFailed: ++summary_.failed; break;
      case LyricsOutcome::kNotTried: ++summary_.notTried; break;
    }
  }
  emit finished();
}

BatchLyricsSummary BatchLyricsJob::Run() {
  QEventLoop loop;
  connect(this, &BatchLyricsJob::finished, &loop, &QEventLoop::quit);
  Start();
  loop.exec();
  return summary_;
}

}  // namespace decklist::core
