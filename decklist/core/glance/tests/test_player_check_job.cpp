// SPDX-License-Identifier: GPL-3.0-or-later
// The player check of a session's lists on a worker thread: its outcome on
// the owner's thread with the marks applied by path, sub-folders of Music,
// and the requests that never tell anything.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <filesystem>

#include "core/glance/PlayerCheckJob.h"
#include "core/testsupport/TempPlayer.h"
#include "infra/device/DeviceWatcher.h"
#include "testsupport/FileBytes.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;

// Runs real checks over a temporary player that holds four music files, a text file and one list.
// Request starts a worker, and its outcome arrives through the event loop, so the tests wait on a
// signal spy or with qWait before they look at it. The sizes and paths made in SetUp are the ones
// the expected results are worked out from.
class PlayerCheckJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    File("a.mp3", 100);
    File("b.mp3", 200);
    File("notes.txt", 5);
    File("Sub/Deeper/c.ogg", 300);
    File("Sub/d.wma", 400);
    // Row 1 names a file that was never made, so it is marked as soon as the session loads.
    player_.WriteList("我的播放列表.m3u", {"\\Music\\a.mp3", "\\Music\\gone.mp3", "\\Music\\Sub\\Deeper\\c.ogg"});
    ASSERT_TRUE(session_.Start());
  }
  void File(const std::string& below, std::size_t size) const {
    fs::create_directories(player_.Music(below).parent_path());
    testsupport::WriteFileBytes(player_.Music(below), std::string(size, 'x'));
  }
  TrackModel& Model() const { return *session_.Model(session_.IdAt(0)); }

  testing::TempPlayer player_{'T'};
  PlayerSession session_;
  // Declared last and so destroyed first: its destructor waits for the workers while the session
  // it refers to still exists.
  PlayerCheckJob job_{session_};
};

TEST_F(PlayerCheckJobTest, TheOutcomeComesOnTheOwnersThreadWithTheMarksApplied) {
  fs::remove(player_.Music("a.mp3"));  // gone while nobody watched
  // Row 0 lost its file after the load, so its mark has to come from the check.
  ASSERT_EQ(Model().MissingRows(), std::vector<int>{1});
  QThread* toldOn = nullptr;
  check::CheckOutcome told;
  // Connected without a receiver object, so the lambda runs directly on the thread that emits,
  // which is what toldOn records.
  QObject::connect(&job_, &PlayerCheckJob::finished, [&](const check::CheckOutcome& outcome) {
    toldOn = QThread::currentThread();
    told = outcome;
  });
  QSignalSpy finished(&job_, &PlayerCheckJob::finished);

  ASSERT_TRUE(job_.Request());
  EXPECT_TRUE(job_.Running());
  TrackRow late;  // added while the check runs, under a path it never saw
  late.path = AnsiPath("T:\\Music\\late.mp3");
  late.missing = true;
  Model().AppendRow(late);
  ASSERT_TRUE(finished.wait());

  EXPECT_EQ(toldOn, QCoreApplication::instance()->thread());
  EXPECT_FALSE(job_.Running());
  const auto* result = std::get_if<check::CheckResult>(&told);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->lists.size(), 1u);
  EXPECT_EQ(result->lists[0].missing,
            (std::vector<check::MissingRow>{{0, AnsiPath("T:\\Music\\a.mp3")}, {1, AnsiPath("T:\\Music\\gone.mp3")}}));
  std::vector<fs::path> unlisted;
  for (const auto& file : result->unlisted) unlisted.push_back(file.path);
  EXPECT_EQ(unlisted, (std::vector<fs::path>{player_.Music("Sub/d.wma"), player_.Music("b.mp3")}));
  // b.mp3, c.ogg and d.wma make 900 bytes; a.mp3's 100 went with the file.
  EXPECT_EQ(result->capacity.musicBytes, 200u + 300u + 400u) << "notes.txt is no music";
  EXPECT_GT(result->capacity.totalBytes, 0u);
  // Rows 0 and 1 are the check's verdicts. Row 3 keeps the mark it was added with, because the
  // check has no verdict for its path.
  EXPECT_EQ(Model().MissingRows(), (std::vector<int>{0, 1, 3}));
}

TEST_F(PlayerCheckJobTest, OnlyTheLatestRequestTellsAndARemovalCancelsIt) {
  QSignalSpy finished(&job_, &PlayerCheckJob::finished);
  ASSERT_TRUE(job_.Request());
  // No event loop runs between the two requests, so the first cannot have told its outcome before
  // the second cancels it.
  ASSERT_TRUE(job_.Request());
  ASSERT_TRUE(finished.wait());
  // The wait ended with the first signal; this leaves time for a second one that should not come.
  QTest::qWait(100);
  EXPECT_EQ(finished.count(), 1) << "the older check was canceled";

  ASSERT_TRUE(job_.Request());
  player_.Unplug();
  session_.DeviceChanged(kDbtDeviceRemoveComplete);
  // Looked at before events are processed: the cancel takes effect within DeviceChanged itself.
  EXPECT_FALSE(job_.Running());
  QTest::qWait(100);
  EXPECT_EQ(finished.count(), 1) << "a canceled check tells nothing";
  EXPECT_FALSE(job_.Request()) << "no player";
}

}  // namespace
}  // namespace decklist::core
