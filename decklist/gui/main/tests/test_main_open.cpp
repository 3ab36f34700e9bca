// SPDX-License-Identifier: GPL-3.0-or-later
// Files given on the command line: music joins the list shown when they are
// given, each desktop playlist becomes a list of its own, one batch after
// the other.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "core/text/AnsiPath.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "gui/send/SendProgressWindow.h"
#include "gui/send/SendSummaryDialog.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HostileNames.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(MainWindowTest, OpenedFilesJoinTheShownListAndPlaylistsBecomeListsOneAfterTheOther) {
  player_->WriteList(kDefaultFile, {});
  Start();
  ASSERT_EQ(window_->TabCount(), 1);
  testsupport::TempDir pc;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "e.mp3"}) fs::copy_file(Fixture(kMp3), pc.Path() / name);
  testsupport::WriteFileBytes(pc.Path() / "Road.m3u8", std::string("b.mp3\n"));
  testsupport::WriteFileBytes(pc.Path() / "Night.pls", std::string("[playlist]\nFile1=c.mp3\nNumberOfEntries=1\n"));
  const auto path = [&](const char* name) { return QString::fromStdString((pc.Path() / name).string()); };

  // Music after a playlist still joins the list shown when it was given, not
  // the playlist's new list shown by then.
  window_->OpenFiles({path("a.mp3"), path("Road.m3u8"), path("Night.pls"), path("e.mp3")});
  // Each import ends with its summary, which the user closes before the next
  // starts: never two batches at once.
  int mostAtOnce = 0;
  const bool done = QTest::qWaitFor(
      [&] {
        int running = 0;
        for (auto* progress : window_->findChildren<gui::SendProgressWindow*>()) running += progress->isVisible();
        mostAtOnce = std::max(mostAtOnce, running);
        for (auto* summary : window_->findChildren<gui::SendSummaryDialog*>())
          if (summary->isVisible()) summary->close();
        return window_->TabCount() == 3 && Paths(2).size() == 1 && Paths(0).size() == 2 &&
               QApplication::activeModalWidget() == nullptr;
      },
      30000);
  ASSERT_TRUE(done) << "tabs: " << window_->TabCount();
  EXPECT_EQ(mostAtOnce, 1) << "a batch started while another one's window was open";
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\e.mp3"}));
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\e.mp3\r\n")
      << "saved: it is not shown";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"我的播放列表", "Road", "Night"}));
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\b.mp3"}));
  EXPECT_EQ(Paths(2), (std::vector<std::string>{"T:\\Music\\c.mp3"}));
}

// Music whose name the player cannot hold joins the list under the name it
// gets there, and the summary says which name that is.
TEST_F(MainWindowTest, OpenedMusicWithNamesThePlayerCannotHoldIsListedUnderItsNewNames) {
  player_->WriteList(kDefaultFile, {});
  Start();
  testsupport::TempDir pc;
  fs::create_directories(pc.Path() / testsupport::kHostileFolder);
  QStringList files;
  std::vector<std::string> expected;
  int renamed = 0;
  for (const testsupport::HostileName& hostile : testsupport::kHostileNames) {
    fs::copy_file(Fixture(kMp3), pc.Path() / hostile.source);
    files << QString::fromStdString((pc.Path() / hostile.source).string());
    expected.push_back("T:\\Music\\" + decklist::core::Gbk(hostile.onPlayer));
    renamed += hostile.renamed ? 1 : 0;
  }
  window_->OpenFiles(files);
  QStringList problems;
  const bool done = QTest::qWaitFor(
      [&] {
        for (auto* summary : window_->findChildren<gui::SendSummaryDialog*>())
          if (summary->isVisible()) {
            problems = summary->Problems();
            summary->close();
          }
        return !problems.isEmpty();
      },
      30000);
  ASSERT_TRUE(done) << "no summary";
  EXPECT_EQ(Paths(0), expected);
  EXPECT_EQ(problems.size(), renamed) << problems.join('\n').toStdString();
  for (const testsupport::HostileName& hostile : testsupport::kHostileNames) {
    if (hostile.renamed) {
      EXPECT_TRUE(problems.join('\n').contains(QString::fromUtf8(hostile.onPlayer))) << hostile.onPlayer;
    }
  }
}

}  // namespace
}  // namespace decklist::gui::testing
