// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lyrics for many tracks at once: each track is searched for by its title
// and artist, the hit BestLyricsHit takes is saved as the .lrc file beside
// the track, and a track that has its .lrc file already is skipped. A few
// workers, each with its own HTTP client and so the single search's rules
// (time-out, size bounds, no redirects), take the tracks in turn: at most
// that many requests are in flight. The job runs on its thread's event
// loop and tells its progress and its end there.
#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/lyrics/LyricsSettings.h"
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

class QThread;

namespace decklist::core {

struct LyricsTrack {
  AnsiPath path;
  std::string title, artist;  // GBK, as the list shows them
};

enum class LyricsOutcome { kSaved, kSkipped, kNotFound, kFailed, kNotTried };

struct LyricsTrackResult {
  LyricsOutcome outcome = LyricsOutcome::kNotTried;
  std::string detail;  // for kFailed: why (GBK for a file error)
};

struct BatchLyricsSummary {
  int saved = 0, skipped = 0, notFound = 0, failed = 0, notTried = 0;
  bool cancelled = false;
  std::vector<LyricsTrackResult> tracks;  // in the order of the tracks given
};

inline constexpr int kLyricsRequestsInFlight = 4;

class BatchLyricsJob : public QObject {
  Q_OBJECT
 public:
  BatchLyricsJob(std::vector<LyricsTrack> tracks, LyricsEndpoint endpoint,
                 int inFlight = kLyricsRequestsInFlight, QObject* parent = nullptr);
  // Cancels and waits for the requests in flight.
  ~BatchLyricsJob() override;

  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  // Starts the workers; `finished` follows, also for no tracks.
  void Start();
  // No further track is started; those under way end as they do.
  void Cancel();
  // Start and wait for the end, running the event loop meanwhile.
  BatchLyricsSummary Run();
  const BatchLyricsSummary& Summary() const { return summary_; }

 signals:
  // `done` tracks of the job's have ended; `path` is the last one's.
  void progress(int done, int total, const QString& path);
  void finished();

 private:
  void Work();
  void TrackEnded(size_t index);
  void WorkerEnded();

  std::vector<LyricsTrack> tracks_;
  LyricsEndpoint endpoint_;
  int inFlight_;
  std::vector<LyricsTrackResult> results_;  // each written by the worker that took the track
  std::vector<std::unique_ptr<QThread>> workers_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> cancelled_{false};
  int done_ = 0;
  int workersRunning_ = 0;
  bool started_ = false;
  BatchLyricsSummary summary_;
};

// One track's lyrics through `lyrics` (search, choose, save).
class LyricsSession;
LyricsTrackResult FetchTrackLyrics(LyricsSession& lyrics, const LyricsTrack& track);

}  // namespace decklist::core
