// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows working together on a temporary player: the row
// commands open the track dialogs on the selected track, and the shell watch
// carries changes on the player into the main window's own tabs and files.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DecklistProgram.h"
#include "core/testsupport/TempPlayer.h"
#include "testsupport/FileBytes.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackModel.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "gui/glance/CapacityBar.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "gui/main/PageControl.h"
#include "gui/main/Unit_Main.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/trackdialog/Unit_TrackMeta.h"
#include "gui/tracklist/FileDragListView.h"
#include "app/AppNamespace.h"

namespace decklist::app::testing {
namespace {

namespace fs = std::filesystem;

// Runs the whole program against a temporary player and checks its windows, rows and list files
// together. The fixture writes two tracks and two lists, then builds DecklistProgram, so each test
// starts with b.mp3 in both tabs: row 1 of tab 0 and row 0 of tab 1. Some tests call the main
// window's handlers, others change files on the player and poll the rows while the event loop
// runs. Modal dialogs are answered by a ModalAnswer set up beforehand, as the call that opens one
// returns only after it closes.
const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";
const std::string kDefaultFile = "我的播放列表.m3u";
constexpr int kWaitMs = 5000;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.AddTrack(kMp3, "a.mp3");
    player_.AddTrack(kMp3, "b.mp3");
    player_.WriteList(kDefaultFile, {"\\Music\\a.mp3", "\\Music\\b.mp3"});
    player_.WriteList("second.m3u", {"\\Music\\b.mp3"});
    // Built after the tracks and lists are written, because start-up fills the tabs from what is
    // on the player.
    program_ = std::make_unique<DecklistProgram>();
    Main().show();
  }

  Tfrm_Main& Main() { return program_->MainWindow(); }
  const TrackModel& Rows(int tab) { return *Main().ListOf(tab)->Model(); }
  // A row past the end gives "" instead of reading outside the model, so a test can compare or
  // poll before the row exists.
  std::string PathOfRow(int tab, int row) { return row < Rows(tab).RowCount() ? Rows(tab).Row(row).path.Bytes() : ""; }
  void SelectRow(int tab, int row) {
    Main().findChild<gui::PageControl*>(QStringLiteral("PageControl1"))->setCurrentIndex(tab);
    Main().ListOf(tab)->SelectRow(row);
  }

  TempPlayer player_{'T'};
  // Declared after player_ and so destroyed before it: the program is gone before the temporary
  // player goes.
  std::unique_ptr<DecklistProgram> program_;
};

// Every window of the program shows the program's icon in its title bar:
// the main window, each dialog, and the message boxes, also those that
// belong to no window.
TEST_F(ProgramTest, EveryWindowHasTheProgramsIcon) {
  const QImage expected = ProgramIcon().pixmap(32, 32).toImage();
  const auto iconOf = [](const QWidget& window) { return window.windowIcon().pixmap(32, 32).toImage(); };
  ASSERT_FALSE(expected.isNull());
  int windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isWindow() || window->windowTitle().isEmpty()) continue;
    ++windows;
    EXPECT_EQ(iconOf(*window), expected) << window->windowTitle().toStdString();
  }
  // Without a lower bound the loop above would pass even if it had found no window to check.
  EXPECT_GE(windows, 6) << "the main window, the about box and the dialogs";
  for (QWidget* owner : {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(nullptr)}) {
    QImage shown;
    ModalAnswer box([&](QWidget* dialog) {
      shown = iconOf(*dialog);
      Accept(dialog);
    });
    gui::ShowNotice(owner, QStringLiteral("注意"), QStringLiteral("text"));
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(shown, expected) << (owner ? "owned" : "unowned");
  }
}

// The window says it is complete (what the demo's screenshot waits for)
// only once its last part, the capacity bar, shows the player's figures.
TEST_F(ProgramTest, TheWindowIsCompleteOnceTheCapacityBarShows) {
  QString shownText;
  bool shown = false;
  // Captured while the signal is being sent; a look after the wait could also see a bar that came
  // too late.
  QObject::connect(&Main(), &Tfrm_Main::capacityShown, [&] {
    const auto* bar = Main().findChild<gui::CapacityBar*>(QStringLiteral("CapacityBar"));
    shown = bar != nullptr && bar->isVisible();
    shownText = bar != nullptr ? bar->Text() : QString();
  });
  QSignalSpy complete(&Main(), &Tfrm_Main::capacityShown);
  ASSERT_TRUE(complete.wait(kWaitMs));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(shownText.contains(QStringLiteral("可用"))) << shownText.toStdString();
}

TEST_F(ProgramTest, RowCommandsOpenTheTrackDialogsOnTheSelectedTrack) {
  ASSERT_EQ(Main().TabCount(), 2);
  SelectRow(0, 1);

  std::string shownTrack;
  ModalAnswer trackInfo([&](QWidget* dialog) {
    shownTrack = ToAnsi(Child<QLineEdit>(program_->TrackInfoDialog(), "Edit9")->text());
    Reject(dialog);
  });
  Main().BitBtn6Click();
  EXPECT_TRUE(trackInfo.Answered());
  EXPECT_EQ(trackInfo.Title(), QStringLiteral("查看音乐文件信息"));
  EXPECT_EQ(shownTrack, "T:\\Music\\b.mp3");

  std::string lyricsTarget;
  ModalAnswer lyrics([&](QWidget* dialog) {
    lyricsTarget = program_->LyricsDialog().TargetPath().Bytes();
    Reject(dialog);
  });
  Main().BitBtn7Click();
  EXPECT_TRUE(lyrics.Answered());
  EXPECT_EQ(lyrics.Title(), QStringLiteral("歌词自动下载"));
  // The lyrics go beside the track under its own name: T:\Music\b.mp3 gives T:\Music\b.lrc.
  EXPECT_EQ(lyricsTarget, "T:\\Music\\b.lrc");
  EXPECT_FALSE(fs::exists(player_.Music("b.lrc"))) << "closing the lyrics dialog saves nothing";
}

TEST_F(ProgramTest, ARenameOnThePlayerReachesEveryTabAndItsFile) {
  fs::rename(player_.Music("b.mp3"), player_.Music("c.mp3"));

  QTRY_COMPARE_WITH_TIMEOUT(PathOfRow(1, 0), std::string("T:\\Music\\c.mp3"), kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(PathOfRow(0, 1), std::string("T:\\Music\\c.mp3"), kWaitMs);
  // Read once, without polling: the lists must already be saved when both tabs show the new path.
  // Rows carry the drive, T:\Music\c.mp3, while the lines in the file begin at the root,
  // \Music\c.mp3.
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\c.mp3\r\n");
  EXPECT_EQ(player_.ReadList("second.m3u"), "#EXTM3U\r\n\\Music\\c.mp3\r\n");
}

TEST_F(ProgramTest, ADeletionOnThePlayerRemovesItsRowsAndSavesTheLists) {
  fs::remove(player_.Music("b.mp3"));

  QTRY_COMPARE_WITH_TIMEOUT(Rows(1).RowCount(), 0, kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(Rows(0).RowCount(), 1, kWaitMs);
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  // A list that loses its last track stays as a file with its header alone.
  EXPECT_EQ(player_.ReadList("second.m3u"), "#EXTM3U\r\n");
}

// The add-to-list dialog takes input while the track information dialog
// is open over the main window: only the main window waits for that dialog.
TEST_F(ProgramTest, StartingClearsWhatAKilledRunLeftOnThePlayer) {
  // The running program must end before the leftovers are planted, so that only the next start can
  // be what removes them.
  program_.reset();
  const fs::path leftovers[] = {player_.System(".~tmaaaa1111"), player_.Music(".~cvbbbb2222")};
  for (const fs::path& file : leftovers) testsupport::WriteFileBytes(file, "partial");
  program_ = std::make_unique<DecklistProgram>();
  // No events are processed before this check, so the clean-up must be finished when the
  // constructor returns.
  for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_EQ(Main().TabCount(), 2);
}

TEST_F(ProgramTest, TheAddToListDialogTakesInputWhileATrackDialogIsOpen) {
  SelectRow(0, 0);
  TFrm_shnotify& offer = program_->AddToListDialog();
  const std::string created = player_.AddTrack(kMp3, "new.mp3");
  // Handed over directly, so the test does not depend on when the shell watch notices the new
  // file.
  offer.WMShellNotify(shellnotify::kShcneCreate, created, {});
  ASSERT_TRUE(offer.isVisible());

  bool clickedThrough = false;
  ModalAnswer trackInfo([&](QWidget* dialog) {
    Child<QListWidget>(offer, "ListBox1")->setCurrentRow(1);  // "second"
    // Through the window system, where a modal dialog blocks other windows.
    const auto* ok = Child<QPushButton>(offer, "Button1");
    // The click goes to the dialog's window, so the button's centre is given in that window's
    // coordinates.
    const QPoint button = ok->mapTo(&offer, ok->rect().center());
    QTest::mouseClick(offer.windowHandle(), Qt::LeftButton, {}, button);
    // Gives the click time to be handled; the dialog hides once its button is pressed, which the
    // next line looks for.
    QTest::qWait(50);
    clickedThrough = !offer.isVisible();
    Reject(dialog);
  });
  Main().BitBtn6Click();
  ASSERT_TRUE(trackInfo.Answered());
  EXPECT_TRUE(clickedThrough) << "the click reached the add-to-list dialog";
  // Tab 1 held only b.mp3 at row 0, so the added track lands at row 1.
  EXPECT_EQ(PathOfRow(1, 1), created);
}

}  // namespace
}  // namespace decklist::app::testing
