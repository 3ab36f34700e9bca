// SPDX-License-Identifier: GPL-3.0-or-later
// The row commands of the main window and its keys, and the program's
// single instance.
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/text/AnsiPath.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "gui/testsupport/ModalAnswer.h"
#include "core/tracks/TrackRow.h"
#include "platform/NamedMutex.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;

class RowCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    std::vector<std::string> lines;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
      player_->AddTrack(kMp3, name);
      lines.push_back(std::string("\\Music\\") + name);
    }
    player_->WriteList(kDefaultFile, lines);
    Start();
    window_->show();
  }
  TFileDragListView* List() const { return window_->ListOf(0); }
  int SelectedIndex() const { return List()->SelectedRow(); }
};

TEST_F(RowCommandsTest, MovingARowCarriesItsNumber) {
  SelectRow(0, 1);
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\2.mp3", "T:\\Music\\1.mp3", "T:\\Music\\3.mp3"}));
  EXPECT_EQ(SelectedIndex(), 0) << "the moved track stays selected";

  window_->BitBtn1Click();  // the first row can't go up
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "1", "3"}));

  SelectRow(0, 1);
  window_->BitBtn3Click();
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(SelectedIndex(), 2);
  window_->BitBtn3Click();  // the last row can't go down
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "3", "1"}));

  List()->clearSelection();
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"2", "3", "1"})) << "no row selected: nothing moves";
}

TEST_F(RowCommandsTest, DeleteThenAddNumbersOneThreeThree) {
  SelectRow(0, 1);
  window_->BitBtn4Click();
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\1.mp3", "T:\\Music\\3.mp3"}));
  EXPECT_EQ(List()->SelectedRow(), 1) << "the focused row becomes the selected one";
  EXPECT_TRUE(fs::exists(player_->Music("2.mp3"))) << "the file stays on the player";
  ASSERT_TRUE(AddFile(0, player_->AddTrack(kMp3, "4.mp3")));
  EXPECT_EQ(Numbers(0), (std::vector<std::string>{"1", "3", "3"}));
}

TEST_F(RowCommandsTest, DeleteAndInsertKeys) {
  SelectRow(0, 0);
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\2.mp3", "T:\\Music\\3.mp3"}));

  testsupport::TempDir pc;
  fs::copy_file(Fixture(kOgg), pc.Path() / "new.ogg");
  testsupport::WriteFileBytes(pc.Path() / "tone.wav", std::string("RIFF"));
  bool offered = false;
  ModalAnswer choose([&](QWidget* shown) {
    auto* dialog = qobject_cast<QFileDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    offered = dialog->nameFilters().join(";").contains(QStringLiteral("所有R7支持的音乐格式"));
    dialog->setDirectory(QString::fromStdString(pc.Path().string()));
    // Typed into the name field, as a user choosing two files would.
    auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->setText(QStringLiteral("\"new.ogg\" \"tone.wav\""));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::keyClick(List(), Qt::Key_Insert);
  EXPECT_TRUE(choose.Answered());
  EXPECT_TRUE(offered);
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\2.mp3", "T:\\Music\\3.mp3", "T:\\Music\\new.ogg"}))
      << "the Ogg file is copied onto the player; the WAV file is refused";
  EXPECT_TRUE(fs::exists(player_->Music("new.ogg")));
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\1.mp3\r\n\\Music\\2.mp3\r\n\\Music\\3.mp3\r\n")
      << "nothing is saved until the list is";
}

// The add-music dialog lists a folder in Chinese, whatever the system's
// locale: the type of each entry and its date, in columns wide enough for
// what they hold.
TEST_F(RowCommandsTest, TheAddMusicDialogListsInChineseWithColumnsThatFit) {
  testsupport::TempDir pc;
  fs::create_directory(pc.Path() / "专辑");
  fs::copy_file(Fixture(kMp3), pc.Path() / "a.mp3");
  const QString folder = QString::fromStdString(pc.Path().string());
  std::map<QString, std::vector<QString>> shown;  // name -> size, type, date
  bool fits = true;
  ModalAnswer look([&](QWidget* opened) {
    auto* dialog = qobject_cast<QFileDialog*>(opened);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const auto rootOf = [&] { return view->rootIndex(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(rootOf()) == 2; }, 5000));
    QTest::qWait(50);  // the columns are sized once the folder is read
    for (int row = 0; row < 2; ++row) {
      const QString name = view->model()->index(row, 0, rootOf()).data().toString();
      for (int column = 1; column <= 3; ++column) {
        const QString text = view->model()->index(row, column, rootOf()).data().toString();
        shown[name].push_back(text);
        fits = fits && view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(text);
      }
    }
    dialog->reject();
  });
  window_->BitBtn2Click();
  ASSERT_TRUE(look.Answered());
  ASSERT_EQ(shown.size(), 2u);
  const QDateTime modified = QFileInfo(folder + QStringLiteral("/a.mp3")).lastModified();
  EXPECT_EQ(shown[QStringLiteral("专辑")][1], QStringLiteral("文件夹"));
  EXPECT_EQ(shown[QStringLiteral("a.mp3")][1], QStringLiteral("MP3 文件"));
  EXPECT_EQ(shown[QStringLiteral("a.mp3")][2], modified.toString(QStringLiteral("yyyy/M/d H:mm")));
  EXPECT_TRUE(fits) << "no column cuts its text off";
}

TEST_F(RowCommandsTest, TrackDialogsOpenOnlyOnASelectedRow) {
  QItemSelectionModel* info = nullptr;
  int lyricsRow = -1;
  int lyricsCalls = 0;
  QObject::connect(window_.get(), &Tfrm_Main::trackInfoRequested, [&](int, QItemSelectionModel* rows) { info = rows; });
  QObject::connect(window_.get(), &Tfrm_Main::lyricsRequested, [&](int, int row) {
    lyricsRow = row;
    ++lyricsCalls;
  });
  List()->clearSelection();
  window_->BitBtn6Click();
  window_->BitBtn7Click();
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(lyricsCalls, 0);
  SelectRow(0, 2);
  window_->BitBtn6Click();
  window_->BitBtn7Click();
  EXPECT_EQ(info, List()->selectionModel());
  EXPECT_EQ(lyricsCalls, 1);
  EXPECT_EQ(lyricsRow, 2);
}

// The user's private runtime folder of one test, where the program keeps
// its single-instance lock: tests that run the program at the same time do
// not take each other's lock. This process's own lock looks there too.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder() {
    fs::permissions(folder_.Path(), fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
  }
  ~PrivateRuntimeFolder() { unsetenv("XDG_RUNTIME_DIR"); }
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;
  const fs::path& Path() const { return folder_.Path(); }

 private:
  testsupport::TempDir folder_;
};

// The program itself, run as the user would start it.
QProcessEnvironment ProgramEnvironment(const TempPlayer& player, const PrivateRuntimeFolder& runtime) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("TUNELET_DRIVES"), QStringLiteral("T=") + QString::fromStdString(player.Root().string()));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path().string()));
  return environment;
}

// Runs the program until its start-up is over (DECKLIST_EXIT_AFTER_START);
// its exit code, or -1 when it did not end in time.
int RunUntilStarted(const TempPlayer& player, const PrivateRuntimeFolder& runtime) {
  QProcessEnvironment environment = ProgramEnvironment(player, runtime);
  environment.insert(QStringLiteral("DECKLIST_EXIT_AFTER_START"), QStringLiteral("1"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(DECKLIST_PROGRAM), {});
  if (!program.waitForFinished(20000)) {
    program.kill();
    program.waitForFinished();
    return -1;
  }
  return program.exitCode();
}

TEST(Program, ASecondInstanceEndsSilently) {
  TempPlayer player('T');
  const PrivateRuntimeFolder runtime;
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(player, runtime));
  {
    platform::NamedMutex running("Korvex Tunelet");  // as if the program ran already
    ASSERT_FALSE(running.AlreadyExists()) << "another copy of the program runs in this session";
    first.start(QStringLiteral(DECKLIST_PROGRAM), {});
    ASSERT_TRUE(first.waitForFinished(10000)) << "the second copy must end by itself";
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(fs::exists(player.System(kDefaultFile))) << "it did not even look at the player";
  }

  EXPECT_EQ(RunUntilStarted(player, runtime), 0);
  EXPECT_TRUE(fs::exists(player.System(kDefaultFile))) << "a single copy starts and loads the lists";
}

// Files given to a second start reach the running copy through the
// single-instance channel: the music goes onto the player into its list.
TEST(Program, ASecondStartHandsItsFilesToTheRunningCopy) {
  TempPlayer player('T');
  player.WriteList(kDefaultFile, {});
  const PrivateRuntimeFolder runtime;
  testsupport::TempDir pc;
  fs::copy_file(Fixture(kMp3), pc.Path() / "given.mp3");
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(player, runtime));
  first.start(QStringLiteral(DECKLIST_PROGRAM), {});
  const bool listening = QTest::qWaitFor([&] { return fs::exists(runtime.Path() / "Korvex Tunelet.show"); }, 20000);
  QProcess second;
  second.setProcessEnvironment(ProgramEnvironment(player, runtime));
  second.setWorkingDirectory(QString::fromStdString(pc.Path().string()));
  if (listening) {
    second.start(QStringLiteral(DECKLIST_PROGRAM), {QStringLiteral("given.mp3")});  // relative to its folder
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  }
  const bool copied = QTest::qWaitFor([&] { return fs::exists(player.Music("given.mp3")); }, 20000);
  first.kill();
  first.waitForFinished();
  ASSERT_TRUE(listening) << "the first copy never listened";
  EXPECT_TRUE(copied) << "the running copy did not take the file";
}

// The start-up benchmark's quit writes nothing: the default list keeps the
// entry a save would drop (a WAV line the list does not take).
TEST(Program, QuittingAfterStartWritesNothing) {
  TempPlayer player('T');
  player.AddTrack(kMp3, "a.mp3");
  player.WriteList(kDefaultFile, {"\\Music\\a.mp3", "\\Music\\tone.wav"});
  const std::string before = player.ReadList(kDefaultFile);
  const PrivateRuntimeFolder runtime;
  EXPECT_EQ(RunUntilStarted(player, runtime), 0);
  EXPECT_EQ(player.ReadList(kDefaultFile), before);
}

}  // namespace
}  // namespace decklist::gui::testing
