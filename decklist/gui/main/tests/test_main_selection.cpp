// SPDX-License-Identifier: GPL-3.0-or-later
// Which row is selected and which control has the focus as the user works:
// the last row of every road that adds rows, keys after a click on the
// list's empty part, and the focus after a list is deleted.
#include <QApplication>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include "infra/testsupport/ConvertFixtures.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "testsupport/TempDir.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;

class SelectionTest : public MainWindowTest {
 protected:
  // The default list of three tracks, and "one" of a single track.
  void StartWithLists() {
    std::vector<std::string> lines;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
      player_->AddTrack(kMp3, name);
      lines.push_back(std::string("\\Music\\") + name);
    }
    player_->WriteList(kDefaultFile, lines);
    player_->WriteList("one.m3u", {"\\Music\\2.mp3"});
    Start();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  TFileDragListView* List(int tab) const { return window_->ListOf(tab); }
  // A click on the list below its last row.
  static void ClickEmptyPart(TFileDragListView* list) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, list->viewport()->height() - 5));
  }
};

TEST_F(SelectionTest, EveryListStartsWithItsLastRowSelectedAndFocused) {
  StartWithLists();
  for (const auto& [tab, last] : {std::pair{0, 2}, std::pair{1, 0}}) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(List(tab)->SelectedRow(), last);
    EXPECT_EQ(List(tab)->currentIndex().row(), last);
  }
  QItemSelectionModel* asked = nullptr;
  QObject::connect(window_.get(), &Tfrm_Main::trackInfoRequested, [&](int, QItemSelectionModel* rows) { asked = rows; });
  Button("BitBtn6")->click();
  EXPECT_EQ(asked, List(0)->selectionModel()) << "文件信息 acts on the last row at once";
}

// A click on the empty part clears the selection; Home then selects the
// first row, also when that row already had the focus.
TEST_F(SelectionTest, HomeAfterAClickOnTheEmptyPartSelectsTheFirstRow) {
  StartWithLists();
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    Tabs()->setCurrentIndex(tab);
    ClickEmptyPart(List(tab));
    EXPECT_EQ(QApplication::focusWidget(), List(tab));
    QTest::keyClick(List(tab), Qt::Key_Home);
    EXPECT_EQ(List(tab)->SelectedRow(), 0);
  }
}

// The add-music command with a file the player cannot play converts the
// batch; its new rows end with the last one selected, as single adds do.
TEST_F(SelectionTest, AConvertingBatchSelectsItsLastNewRow) {
  StartWithLists();
  List(0)->SelectRow(0);
  testsupport::TempDir pc;
  fs::copy_file(Fixture(kOgg), pc.Path() / "new.ogg");
  convert::testing::MakeAudioFile(pc.Path(), "tone.wav", "-c:a pcm_s16le", 0.5);
  List(0)->AddDroppedFiles({QUrl::fromLocalFile(QString::fromStdString((pc.Path() / "new.ogg").string())),
                            QUrl::fromLocalFile(QString::fromStdString((pc.Path() / "tone.wav").string()))});
  ASSERT_TRUE(QTest::qWaitFor([&] { return List(0)->Model()->RowCount() == 5; }, 20000));
  EXPECT_EQ(Paths(0).back(), "T:\\Music\\tone.mp3");
  EXPECT_EQ(List(0)->SelectedRow(), 4);
  EXPECT_EQ(List(0)->currentIndex().row(), 4);
}

// After "删除列表" the list that takes its place has the keyboard focus:
// Delete removes its selected row without a click first.
TEST_F(SelectionTest, TheListAfterADeletedOneHasTheFocus) {
  StartWithLists();
  window_->ListOf(0)->setFocus();
  Tabs()->setCurrentIndex(1);
  List(1)->setFocus();
  window_->N5Click();
  ASSERT_EQ(window_->TabCount(), 1);
  EXPECT_EQ(QApplication::focusWidget(), List(0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\1.mp3", "T:\\Music\\2.mp3"}));
}

}  // namespace
}  // namespace decklist::gui::testing
