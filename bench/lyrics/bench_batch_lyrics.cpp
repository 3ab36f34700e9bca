// SPDX-License-Identifier: GPL-3.0-or-later
// Lyrics for a 200-track list against the local lyrics server run in this
// process: the time from the start to the summary, with the program's four
// requests in flight (a search and a download for each track). Goal: < 10 s.
//   bench_batch_lyrics [TRACKS=200]
// Exits 1 when the goal is missed or a track got no lyrics, 2 when the run
// itself failed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LyricsServer.h"
#include "core/lyrics/BatchLyricsJob.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  constexpr double kGoalMs = 10000;
  const int count = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 200;

  decklist::core::testing::TempPlayer player('T');
  testsupport::TempDir library;
  std::vector<decklist::core::LyricsTrack> tracks;
  for (int i = 0; i < count; ++i) {
    const std::string title = "歌曲" + std::to_string(i);
    testsupport::WriteFileBytes(library.Path() / ("歌手 - " + title + ".lrc"), "[ti:" + title + "]\r\n[00:01.00]...\r\n");
    tracks.push_back({decklist::core::AnsiPath("T:\\Music\\" + decklist::core::Gbk(title + ".mp3")), decklist::core::Gbk(title), decklist::core::Gbk("歌手")});
  }
  lyricsserver::LyricsServer server{lyricsserver::LyricsLibrary(QString::fromStdString(library.Path().string()))};
  if (!server.Listen(0)) {
    std::fprintf(stderr, "the lyrics server cannot listen\n");
    return 2;
  }
  decklist::core::BatchLyricsJob job(std::move(tracks), decklist::core::LyricsEndpoint{"127.0.0.1", server.Port(), ""});
  QElapsedTimer clock;
  clock.start();
  const decklist::core::BatchLyricsSummary summary = job.Run();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf("%d tracks, %d in flight: %.0f ms (goal < %.0f ms); saved %d, not found %d, failed %d\n", count,
              decklist::core::kLyricsRequestsInFlight, ms, kGoalMs, summary.saved, summary.notFound, summary.failed);
  return ms < kGoalMs && summary.saved == count ? 0 : 1;
}
