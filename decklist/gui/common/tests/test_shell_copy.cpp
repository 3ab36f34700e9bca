// The shell copy as the user sees it: questions before creating the folder
// and before replacing a file, a progress window with the given title and no
// file names, and an error box when the copy cannot be made.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <filesystem>

#include "gui/testing/ModalAnswer.h"
#include "gui/common/ShellCopy.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using decklist::shell::CopyFileWithProgress;
using decklist::testing::ModalAnswer;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Runs CopyFileWithProgress between two temporary folders, one of them mapped as drive T. A test
// arms its answer before it starts the copy, because a modal box holds up the call until it is
// answered; afterwards it compares the result, the box and the files on disk. This title is handed
// to the copy as it stands and need not match the real source path.
const QString kTitle = QStringLiteral("从  /pc/a.mp3  到  T:\\Music\\a.mp3");

// Notes every progress window shown while it lives.
class ProgressWindowSpy : public QObject {
 public:
  // A filter on the application sees the events of windows the copy creates itself, which the test
  // has no pointer to beforehand.
  ProgressWindowSpy() { qApp->installEventFilter(this); }
  ~ProgressWindowSpy() override { qApp->removeEventFilter(this); }
  QStringList titles;
  QStringList labels;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* window = qobject_cast<QProgressDialog*>(watched)) {
        titles << window->windowTitle();
        labels << window->labelText();
      }
    }
    // The event goes on to its window, so watching does not change what is shown.
    return false;
  }
};

// Answers only a message box, so that a progress window caught by the
// answer's timer is left alone.
ModalAnswer AnswerMessageBox(QMessageBox::StandardButton button, bool& asked) {
  // The flag is captured by reference and has to outlive the returned answer.
  return ModalAnswer([button, &asked](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      asked = true;
      box->button(button)->click();
    }
  });
}

struct ShellCopyTest : ::testing::Test {
  // Declared before the paths below, which are built from these folders in order of declaration.
  testsupport::TempDir pc, player;
  const std::string source = pc.File("a.mp3");
  const std::string destination = "T:\\Music\\a.mp3";
  const std::filesystem::path music = player.Path() / "Music";

  void SetUp() override {
    platform::DriveTable::Instance().Map('T', player.Path());
    WriteFileBytes(source, std::string("ID3 new track bytes"));
  }
  // The drive table is shared beyond one test, so T is given an empty path before the fixture's
  // folders are destroyed.
  void TearDown() override { platform::DriveTable::Instance().Map('T', {}); }
};

TEST_F(ShellCopyTest, CopiesWithoutQuestionsUnderAProgressWindowNamingNoFiles) {
  // With the folder there and no file in it, neither question is due.
  std::filesystem::create_directory(music);
  ProgressWindowSpy spy;
  bool asked = false;
  // Armed with No, so an unexpected question would set the flag and refuse the copy.
  auto answer = AnswerMessageBox(QMessageBox::No, asked);
  EXPECT_TRUE(CopyFileWithProgress(nullptr, source, destination, kTitle));
  EXPECT_FALSE(asked);
  EXPECT_EQ(ReadFileBytes(music / "a.mp3"), "ID3 new track bytes");
  // An assertion that stops the test, since front() needs a non-empty list.
  ASSERT_EQ(spy.titles.size(), 1);
  EXPECT_EQ(spy.titles.front(), kTitle);
  EXPECT_TRUE(spy.labels.front().isEmpty());
}

TEST_F(ShellCopyTest, AsksBeforeCreatingTheMusicFolder) {
  // No has to come first: it leaves the folder missing, so the Yes pass is asked again.
  for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(button == QMessageBox::Yes ? "yes" : "no");
    bool asked = false;
    auto answer = AnswerMessageBox(button, asked);
    const bool copied = CopyFileWithProgress(nullptr, source, destination, kTitle);
    EXPECT_TRUE(asked);
    EXPECT_EQ(answer.Title(), QStringLiteral("确认创建文件夹"));
    EXPECT_EQ(copied, button == QMessageBox::Yes);
    EXPECT_EQ(std::filesystem::exists(music / "a.mp3"), copied);
    EXPECT_EQ(std::filesystem::is_directory(music), copied);
  }
}

TEST_F(ShellCopyTest, AsksBeforeReplacingAFile) {
  std::filesystem::create_directory(music);
  for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(button == QMessageBox::Yes ? "yes" : "no");
    // Written anew in each pass, so both answers start from the old content.
    WriteFileBytes(music / "a.mp3", std::string("old"));
    bool asked = false;
    auto answer = AnswerMessageBox(button, asked);
    const bool copied = CopyFileWithProgress(nullptr, source, destination, kTitle);
    EXPECT_TRUE(asked);
    EXPECT_EQ(answer.Title(), QStringLiteral("确认文件替换"));
    EXPECT_EQ(copied, button == QMessageBox::Yes);
    EXPECT_EQ(ReadFileBytes(music / "a.mp3"), copied ? "ID3 new track bytes" : "old");
  }
}

TEST_F(ShellCopyTest, AMissingSourceIsAnErrorBoxAndNothingIsMade) {
  // The folder exists, so no question about it can come up, and its being empty at the end shows
  // that nothing was left behind.
  std::filesystem::create_directory(music);
  ModalAnswer answer(decklist::testing::Accept);
  EXPECT_FALSE(CopyFileWithProgress(nullptr, pc.File("gone.mp3"), destination, kTitle));
  EXPECT_EQ(answer.Title(), QStringLiteral("复制文件时出错"));
  EXPECT_TRUE(answer.Text().contains(QString::fromStdString(pc.File("gone.mp3")))) << answer.Text().toStdString();
  EXPECT_TRUE(answer.Text().contains(QStringLiteral("找不到文件"))) << answer.Text().toStdString();
  EXPECT_TRUE(std::filesystem::is_empty(music));
}

TEST_F(ShellCopyTest, AnUnknownDriveIsAnErrorBox) {
  ModalAnswer answer(decklist::testing::Accept);
  // The fixture maps only T, not this drive.
  EXPECT_FALSE(CopyFileWithProgress(nullptr, source, "Q:\\Music\\a.mp3", kTitle));
  EXPECT_TRUE(answer.Answered());
}

}  // namespace
