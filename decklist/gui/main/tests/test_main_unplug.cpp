// SPDX-License-Identifier: GPL-3.0-or-later
// The player pulled out while a copy onto it runs or asks a question: the
// copy stops and leaves nothing behind, the lists go once it has unwound,
// and no window of the copy belongs to what the removal tears down (run
// under AddressSanitizer in CI, where a bad free ends the test).
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "gui/common/ShellCopyPrompts.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "gui/testsupport/ModalAnswer.h"
#include "infra/device/DeviceWatcher.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;

class UnplugDuringCopyTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // Large enough for several progress steps.
    testsupport::WriteFileBytes(pc_.Path() / "big.mp3", std::string(8 << 20, 'x'));
    Start();
    ASSERT_EQ(window_->TabCount(), 1);
  }
  // The player goes away as the device message tells the window.
  void PullOut() {
    UnplugPlayer();
    window_->WMDeviceChange(kDbtDeviceRemoveComplete);
  }
  std::string Source() const { return (pc_.Path() / "big.mp3").string(); }

  testsupport::TempDir pc_;
};

TEST_F(UnplugDuringCopyTest, ARemovalWhileTheProgressWindowShowsCancelsTheCopy) {
  bool pulled = false;
  int tabsWhenPulled = -1;
  // Runs inside the copy's own event processing, once its window shows.
  QTimer::singleShot(0, window_.get(), [&] {
    pulled = true;
    PullOut();
    tabsWhenPulled = window_->TabCount();
  });
  const AddFileResult result = window_->ListOf(0)->AddFile(AnsiPath(Source()));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(tabsWhenPulled, 1) << "the lists stay while the copy unwinds";
  EXPECT_EQ(result.copy.status, CopyStatus::kCancelled);
  EXPECT_EQ(window_->TabCount(), 0);
  EXPECT_EQ(window_->CopyPrompter().ProgressWindow(), nullptr);
  QTest::qWait(50);  // deferred deletions run
  EXPECT_TRUE(player_->MusicEntries().empty()) << "nothing of the copy is left on the player";
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(UnplugDuringCopyTest, ARemovalWhileTheReplaceQuestionIsOpenDeclinesIt) {
  testsupport::WriteFileBytes(player_->Music("big.mp3"), "the player's own copy");
  // Pulls the player out while "确认文件替换" is open, then answers yes.
  ModalAnswer question(
      [&](QWidget* box) {
        PullOut();
        Accept(box);
      },
      5000);
  const AddFileResult result = window_->ListOf(0)->AddFile(AnsiPath(Source()));
  ASSERT_TRUE(question.Answered());
  EXPECT_EQ(question.Title(), QStringLiteral("确认文件替换"));
  EXPECT_EQ(result.copy.status, CopyStatus::kDeclined) << "a yes after the removal counts as no";
  EXPECT_EQ(window_->TabCount(), 0);
  QTest::qWait(50);
  EXPECT_EQ(testsupport::ReadFileBytes(player_->Music("big.mp3")), "the player's own copy");
}

}  // namespace
}  // namespace decklist::gui::testing
