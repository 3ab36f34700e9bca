// SPDX-License-Identifier: GPL-3.0-or-later
// Lyrics for many tracks against the local lyrics server: saved, skipped,
// not found and failed tracks, the progress told, cancelling, and a
// service that does not answer.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

#include "LyricsServer.h"
#include "core/lyrics/BatchLyricsJob.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

using testing::TempPlayer;

class BatchLyricsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two differ only in the bracketed part of the title, so the bytes saved later show
    // which one was picked.
    testsupport::WriteFileBytes(library_.Path() / "小月 - 晚风 (现场版).lrc", "live");
    testsupport::WriteFileBytes(library_.Path() / "小月 - 晚风.lrc", "studio");
    testsupport::WriteFileBytes(library_.Path() / "山田 - 春天的路.lrc", "spring");
    // Port 0 lets the system choose a free port. A failed ASSERT here keeps the test body from
    // running.
    ASSERT_TRUE(server_.Listen(0));
  }
  // The literals are UTF-8 and the player's texts GBK, hence Gbk(). T:\Music\x.mp3 gets its lyrics
  // in the file that player_.Music("x.lrc") names.
  LyricsTrack Track(const char* utf8Name, const char* title, const char* artist) const {
    return LyricsTrack{AnsiPath("T:\\Music\\" + Gbk(utf8Name)), Gbk(title), Gbk(artist)};
  }
  LyricsEndpoint Endpoint() const { return LyricsEndpoint{"127.0.0.1", server_.Port(), ""}; }

  TempPlayer player_;
  testsupport::TempDir library_;
  // Built from library_.Path(), so library_ must stay declared above it; destruction runs in
  // reverse and ends the server before its folder.
  lyricsserver::LyricsServer server_{lyricsserver::LyricsLibrary(QString::fromStdString(library_.Path().string()))};
};

TEST_F(BatchLyricsTest, SavesSkipsAndCountsEachTrack) {
  testsupport::WriteFileBytes(player_.Music("有了.lrc"), "mine");
  // One track for each way to end: an exact title, a track with lyrics already beside it, a song
  // the library lacks, and a title that matches only without its brackets. That gives 2 saved, 1
  // skipped, 1 not found.
  BatchLyricsJob job({Track("晚风.mp3", "晚风", "小月"), Track("有了.mp3", "晚风", "小月"),
                      Track("无.mp3", "不存在的歌", "谁"), Track("春天.mp3", "春天的路 (现场)", "山田")},
                     Endpoint(), 2);
  QSignalSpy progress(&job, &BatchLyricsJob::progress);
  const BatchLyricsSummary summary = job.Run();
  EXPECT_EQ(summary.saved, 2);
  EXPECT_EQ(summary.skipped, 1);
  EXPECT_EQ(summary.notFound, 1);
  EXPECT_EQ(summary.failed, 0);
  EXPECT_FALSE(summary.cancelled);
  ASSERT_EQ(summary.tracks.size(), 4u);
  // summary.tracks keeps the order the tracks were given in, whichever ended first, so index 2 is
  // the unknown song.
  EXPECT_EQ(summary.tracks[2].outcome, LyricsOutcome::kNotFound);
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("晚风.lrc")), "studio") << "the exact title, not the live one";
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("春天.lrc")), "spring");
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("有了.lrc")), "mine");
  // Skipped and unfound tracks are told too: 4 tracks, 4 signals.
  ASSERT_EQ(progress.count(), 4);
  EXPECT_EQ(progress.last().at(0).toInt(), 4);
  EXPECT_EQ(progress.last().at(1).toInt(), 4);
  QStringList told;  // in the order the workers ended
  for (const QList<QVariant>& step : progress) told.append(step.at(2).toString());
  told.sort();
  QStringList tracks = {QString::fromUtf8("T:\\Music\\晚风.mp3"), QString::fromUtf8("T:\\Music\\有了.mp3"),
                        QString::fromUtf8("T:\\Music\\无.mp3"), QString::fromUtf8("T:\\Music\\春天.mp3")};
  tracks.sort();
  EXPECT_EQ(told, tracks) << "each track's path, as text";
}

TEST_F(BatchLyricsTest, AServiceThatDoesNotAnswerFailsEveryTrackWithAtMostFourRequestsWaiting) {
  QTcpServer silent;  // accepts and never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  int accepted = 0;
  // One signal may stand for several connections, so the loop takes all that are pending.
  QObject::connect(&silent, &QTcpServer::newConnection, [&] {
    while (silent.nextPendingConnection() != nullptr) ++accepted;
  });
  // Every request waits out the time-out: halfway through the first, the
  // requests in flight are all the requests made.
  LyricsEndpoint endpoint{"127.0.0.1", silent.serverPort(), ""};
  endpoint.timeoutMs = 1000;
  // Starts at -1 so that a timer that never fired cannot be mistaken for a count.
  int halfway = -1;
  QTimer::singleShot(500, [&] { halfway = accepted; });
  std::vector<LyricsTrack> tracks;
  for (int i = 0; i < 6; ++i)
    tracks.push_back(Track(std::string("t").append(std::to_string(i)).append(".mp3").c_str(), "晚风", "小月"));
  // No third argument: the job's own default limit is under test. Tracks beyond it connect only
  // after the first requests time out at 1000 ms, which brings accepted from the limit at 500 ms
  // to 6 at the end.
  BatchLyricsJob job(std::move(tracks), endpoint);
  const BatchLyricsSummary summary = job.Run();
  EXPECT_EQ(summary.failed, 6);
  EXPECT_FALSE(summary.tracks[0].detail.empty());
  EXPECT_EQ(halfway, kLyricsRequestsInFlight);
  EXPECT_EQ(accepted, 6);
  EXPECT_TRUE(player_.MusicEntries().empty());
}

TEST_F(BatchLyricsTest, CancellingStartsNoFurtherTrack) {
  std::vector<LyricsTrack> tracks;
  for (int i = 0; i < 40; ++i)
    tracks.push_back(Track(std::string("t").append(std::to_string(i)).append(".mp3").c_str(), "晚风", "小月"));
  BatchLyricsJob job(std::move(tracks), Endpoint(), 1);
  // With job as context the lambda runs in the job's thread, so a worker may have gone on to later
  // tracks before Cancel() is reached. The counts below are therefore bounds, not exact numbers.
  QObject::connect(&job, &BatchLyricsJob::progress, &job, [&](int done) {
    if (done == 2) job.Cancel();
  });
  const BatchLyricsSummary summary = job.Run();
  EXPECT_TRUE(summary.cancelled);
  EXPECT_GE(summary.saved, 2);
  EXPECT_GT(summary.notTried, 30);
  // A track already under way is finished, not dropped: each of the 40 is either saved or not
  // tried.
  EXPECT_EQ(summary.saved + summary.notTried, 40);
}

TEST_F(BatchLyricsTest, NoTracksEndAtOnce) {
  BatchLyricsJob job({}, Endpoint());
  const BatchLyricsSummary summary = job.Run();
  EXPECT_EQ(summary.saved + summary.skipped + summary.notFound + summary.failed + summary.notTried, 0);
}

}  // namespace
}  // namespace decklist::core
