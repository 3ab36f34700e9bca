// SPDX-License-Identifier: GPL-3.0-or-later
// The copy onto the player as the user sees it: the core's copy asks through
// the shell's prompts before it creates the folder and before it replaces a
// file, runs under a progress window titled with both paths that names no
// files, and a failure is told in an error box naming the side that failed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "core/copy/TrackCopier.h"
#include "core/testsupport/TempPlayer.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/testsupport/ModalAnswer.h"
#include "infra/copy/CopyJob.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

namespace fs = std::filesystem;
using gui::ShellCopyPrompts;
using testing::ModalAnswer;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Notes every progress window shown while it lives; told to, it presses the
// window's cancel button as soon as the window's events are handled.
class ProgressWindowSpy : public QObject {
 public:
  explicit ProgressWindowSpy(bool cancel = false) : cancel_(cancel) { qApp->installEventFilter(this); }
  ~ProgressWindowSpy() override { qApp->removeEventFilter(this); }
  QStringList titles;
  QStringList labels;
  QList<int> widths;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* window = qobject_cast<QProgressDialog*>(watched)) {
        titles << window->windowTitle();
        labels << window->labelText();
        widths << window->width();
        if (cancel_) QTimer::singleShot(0, window, [window] { window->cancel(); });
      }
    }
    return false;
  }

 private:
  bool cancel_;
};

// Answers only a message box, so that a progress window caught by the
// answer's timer is left alone.
ModalAnswer AnswerMessageBox(QMessageBox::StandardButton button, bool& asked) {
  return ModalAnswer([button, &asked](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      asked = true;
      box->button(button)->click();
    }
  });
}

class ShellCopyPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path(source).parent_path());
    WriteFileBytes(source, std::string("ID3 new track bytes"));
  }
  CopyToPlayerResult Copy() { return CopyToPlayer(source, AnsiPath(destination), prompts); }

  testsupport::TempDir pc;
  testing::TempPlayer player{'T'};
  // A folder without a GBK form: the copy reads the source by its own path,
  // and the windows show that path.
  const std::string source = pc.File("Björk/a.mp3");
  const std::string destination = "T:\\Music\\a.mp3";
  const fs::path music = player.Root() / "Music";
  ShellCopyPrompts prompts{nullptr};
};

TEST_F(ShellCopyPromptsTest, CopiesWithoutQuestionsUnderAProgressWindowNamingBothFiles) {
  ProgressWindowSpy spy;
  bool asked = false;
  auto answer = AnswerMessageBox(QMessageBox::No, asked);
  EXPECT_EQ(Copy().status, CopyStatus::kCopied);
  EXPECT_FALSE(asked);
  EXPECT_EQ(ReadFileBytes(music / "a.mp3"), "ID3 new track bytes");
  ASSERT_EQ(spy.titles.size(), 1);
  EXPECT_EQ(spy.titles.front(), QStringLiteral("从  ") + QString::fromStdString(source) +
                                    QStringLiteral("  到  T:\\Music\\a.mp3"));
  // The title is cut by window managers: the window itself shows both ends,
  // wide enough to read them.
  EXPECT_TRUE(spy.labels.front().contains(QStringLiteral("T:\\Music\\a.mp3"))) << spy.labels.front().toStdString();
  EXPECT_TRUE(spy.labels.front().contains(QString::fromStdString(source).right(8))) << spy.labels.front().toStdString();
  EXPECT_GE(spy.widths.front(), 500);
  EXPECT_EQ(prompts.ProgressWindow(), nullptr) << "the window goes with the copy";
}

TEST_F(ShellCopyPromptsTest, AsksBeforeCreatingTheMusicFolder) {
  for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(button == QMessageBox::Yes ? "yes" : "no");
    fs::remove_all(music);
    bool asked = false;
    auto answer = AnswerMessageBox(button, asked);
    const CopyStatus status = Copy().status;
    EXPECT_TRUE(asked);
    EXPECT_EQ(answer.Title(), QStringLiteral("确认创建文件夹"));
    EXPECT_TRUE(answer.Text().contains(QStringLiteral("“Music”"))) << answer.Text().toStdString();
    EXPECT_EQ(status, button == QMessageBox::Yes ? CopyStatus::kCopied : CopyStatus::kDeclined);
    EXPECT_EQ(fs::exists(music / "a.mp3"), button == QMessageBox::Yes);
    EXPECT_EQ(fs::is_directory(music), button == QMessageBox::Yes);
  }
}

TEST_F(ShellCopyPromptsTest, AsksBeforeReplacingAFile) {
  for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(button == QMessageBox::Yes ? "yes" : "no");
    WriteFileBytes(music / "a.mp3", std::string("old"));
    bool asked = false;
    auto answer = AnswerMessageBox(button, asked);
    const CopyStatus status = Copy().status;
    EXPECT_TRUE(asked);
    EXPECT_EQ(answer.Title(), QStringLiteral("确认文件替换"));
    EXPECT_TRUE(answer.Text().contains(QStringLiteral("“a.mp3”"))) << answer.Text().toStdString();
    EXPECT_EQ(status, button == QMessageBox::Yes ? CopyStatus::kCopied : CopyStatus::kDeclined);
    EXPECT_EQ(ReadFileBytes(music / "a.mp3"), button == QMessageBox::Yes ? "ID3 new track bytes" : "old");
  }
}

TEST_F(ShellCopyPromptsTest, CancelInTheProgressWindowStopsTheCopyAndLeavesNothing) {
  WriteFileBytes(source, std::string(4 * shell::kCopyChunkBytes, 'x'));  // several steps
  ProgressWindowSpy cancelling(true);
  EXPECT_EQ(Copy().status, CopyStatus::kCancelled);
  EXPECT_EQ(cancelling.titles.size(), 1);
  EXPECT_TRUE(fs::is_empty(music)) << "no copy and no temporary file";
  EXPECT_EQ(prompts.ProgressWindow(), nullptr);
}

// A failure asks nothing, shows no progress, and its box names the file and
// the side that failed.
TEST_F(ShellCopyPromptsTest, AFailureIsAnErrorBoxNamingTheSideThatFailed) {
  struct Case {
    const char* what;
    std::string source;
    std::string destination;
    CopySide side;
    QString reason;
  };
  const Case cases[] = {
      {"missing source", pc.File("gone.mp3"), destination, CopySide::kSource, QStringLiteral("找不到源文件")},
      {"unknown drive", source, "Q:\\Music\\a.mp3", CopySide::kDestination, QStringLiteral("设备已被移除")},
      {"folder in the way", source, "T:\\Music\\Box\\a.mp3", CopySide::kDestination,
       QStringLiteral("目标是一个文件夹")},
  };
  fs::create_directories(music / "Box" / "a.mp3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressWindowSpy spy;
    bool asked = false;
    CopyToPlayerResult result;
    {
      auto question = AnswerMessageBox(QMessageBox::No, asked);
      result = CopyToPlayer(c.source, AnsiPath(c.destination), prompts);
    }
    EXPECT_FALSE(asked);
    EXPECT_TRUE(spy.titles.isEmpty());
    EXPECT_EQ(result.status, CopyStatus::kFailed);
    EXPECT_EQ(result.side, c.side);

    ModalAnswer box(testing::Accept);
    gui::ShowCopyFailure(nullptr, QString::fromStdString(c.source), result);
    EXPECT_EQ(box.Title(), QStringLiteral("复制文件时出错"));
    EXPECT_TRUE(box.Text().contains(QString::fromStdString(c.source))) << box.Text().toStdString();
    EXPECT_TRUE(box.Text().contains(c.reason)) << box.Text().toStdString();
  }
  EXPECT_EQ(player.MusicEntries(), std::vector<std::string>{"Box"}) << "nothing else was made";
}

}  // namespace
}  // namespace decklist::gui
