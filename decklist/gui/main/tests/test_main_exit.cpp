// SPDX-License-Identifier: GPL-3.0-or-later
// The tray's exit command while a batch still sends music: the user is
// asked; staying keeps the batch going, leaving stops it so that every track
// it left on the player carries its tags and is in its list, saved.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "infra/testsupport/ConvertFixtures.h"
#include "MainWindowFixture.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/send/BatchesAtExit.h"
#include "gui/send/SendCommands.h"
#include "gui/testsupport/ModalAnswer.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;
using convert::testing::FixtureTags;
using convert::testing::MakeAudioFile;

TEST_F(MainWindowTest, ExitWhileSendingAsksAndLeavesNoTrackUntaggedOrUnlisted) {
  Start();
  window_->show();
  ASSERT_EQ(Session().CreateList("second"), PlaylistCollection::NameResult::Done);
  const ListId target = Session().IdAt(1);
  Session().Activate(Session().IdAt(0));  // the batch's list is not the one shown
  testsupport::TempDir pc;
  // The short one is done while the long ones still convert.
  std::vector<fs::path> files{MakeAudioFile(pc.Path(), "short.flac", "-c:a flac", 1.0, FixtureTags{"Short", "", "", "1"})};
  for (int i = 0; i < 3; ++i)
    files.push_back(MakeAudioFile(pc.Path(), "long" + std::to_string(i) + ".flac", "-c:a flac", 300.0,
                                  FixtureTags{"Long", "", "", "2"}, true));
  gui::SendFiles(window_.get(), Session(), target, files, window_->CopyPrompter());
  QSignalSpy closed(window_.get(), &Tfrm_Main::formClosed);

  {
    MessageBoxLog stay(QMessageBox::No);
    window_->X1Click();
    ASSERT_EQ(stay.Boxes().size(), 1u);
    EXPECT_EQ(stay.Boxes()[0].icon, QMessageBox::Question);
  }
  EXPECT_EQ(closed.count(), 0);
  EXPECT_TRUE(gui::BatchesRunning(*window_)) << "staying keeps the batch going";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Session().Model(target)->RowCount() == 1; }, 60000));

  {
    MessageBoxLog leave(QMessageBox::Yes);
    window_->X1Click();
    EXPECT_EQ(leave.Boxes().size(), 1u);
    window_->X1Click();  // again while the batch winds down: nothing more is asked
    EXPECT_EQ(leave.Boxes().size(), 1u);
  }
  ASSERT_TRUE(closed.wait(60000));
  EXPECT_EQ(closed.count(), 1);
  const std::vector<std::string> music = player_->MusicEntries();
  EXPECT_TRUE(std::none_of(music.begin(), music.end(), [](const std::string& name) { return name.starts_with(".~"); }))
      << "nothing half-made is left";
  ASSERT_FALSE(music.empty());
  const std::string saved = player_->ReadList("second.m3u");
  for (const std::string& name : music) {
    EXPECT_NE(saved.find("\\Music\\" + name + "\r\n"), std::string::npos) << name << " is in no list: " << saved;
    EXPECT_FALSE(Session().Tags().Read(AnsiPath("T:\\Music\\" + name)).info.title.empty()) << name << " has no tags";
  }
}

// A batch whose list is not shown when it ends (sent there, or left while
// it ran) saves that list, since nothing leaves it any more.
TEST_F(MainWindowTest, ABatchEndingInAListNotShownSavesIt) {
  Start();
  window_->show();
  ASSERT_EQ(Session().CreateList("second"), PlaylistCollection::NameResult::Done);
  const ListId target = Session().IdAt(1);
  testsupport::TempDir pc;
  const std::vector<fs::path> files{
      MakeAudioFile(pc.Path(), "one.flac", "-c:a flac", 1.0, FixtureTags{"One", "", "", "1"}),
      MakeAudioFile(pc.Path(), "two.flac", "-c:a flac", 1.0, FixtureTags{"Two", "", "", "2"})};
  gui::SendFiles(window_.get(), Session(), target, files, window_->CopyPrompter());
  Session().Activate(Session().IdAt(0));  // left while the batch runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return !gui::BatchesRunning(*window_); }, 60000));
  EXPECT_EQ(player_->ReadList("second.m3u"), "#EXTM3U\r\n\\Music\\one.mp3\r\n\\Music\\two.mp3\r\n");
}

// The exit command can come while the batch copies a file, from inside the
// copy's own progress (the event loop runs there): the exit waits for the
// batch without holding the copy up.
TEST_F(MainWindowTest, ExitDuringABatchsCopyEndsOnceTheBatchHasWoundDown) {
  Start();
  testsupport::TempDir pc;
  const fs::path big = pc.Path() / "big.mp3";
  testsupport::WriteFileBytes(big, std::string(200u << 20, '\0'));
  const fs::path flac = MakeAudioFile(pc.Path(), "short.flac", "-c:a flac", 1.0, FixtureTags{"Short", "", "", "1"});
  QSignalSpy closed(window_.get(), &Tfrm_Main::formClosed);
  MessageBoxLog leave(QMessageBox::Yes);
  gui::SendFiles(window_.get(), Session(), Session().IdAt(0), {big, flac}, window_->CopyPrompter());
  // Posted after the batch's first step, which starts the copy: it arrives
  // while the copy runs.
  QTimer::singleShot(0, window_.get(), [this] { window_->X1Click(); });
  ASSERT_TRUE(closed.wait(60000));
  EXPECT_EQ(leave.Boxes().size(), 1u);
  const std::vector<std::string> music = player_->MusicEntries();
  EXPECT_TRUE(std::none_of(music.begin(), music.end(), [](const std::string& name) { return name.starts_with(".~"); }))
      << "nothing half-made is left";
}

}  // namespace
}  // namespace decklist::gui::testing
