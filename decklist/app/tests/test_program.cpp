// The program's windows working together on a temporary player: the row
// commands open the track dialogs on the selected track, and the shell watch
// carries changes on the player into the main window's own tabs and files.
#include <QTest>
#include <gtest/gtest.h>
#include <QTreeWidget>

#include <filesystem>

#include "app/DecklistProgram.h"
#include "gui/testing/ModalAnswer.h"
#include "core/testing/TempPlayer.h"
#include "core/tracks/TrackRow.h"
#include "gui/main/Unit_Main.h"

namespace decklist::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMp3 = "mpeg/tests/data/cbr128_mpeg1_joint_44100.mp3";
const std::string kDefaultFile = "我的播放列表.m3u";
constexpr int kWaitMs = 5000;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.AddTrack(kMp3, "a.mp3");
    player_.AddTrack(kMp3, "b.mp3");
    player_.WriteList(kDefaultFile, {"\\Music\\a.mp3", "\\Music\\b.mp3"});
    player_.WriteList("second.m3u", {"\\Music\\b.mp3"});
    program_ = std::make_unique<DecklistProgram>();
    Main().show();
  }

  Tfrm_Main& Main() { return program_->MainWindow(); }
  std::string PathOfRow(int tab, int row) { return RowText(*Main().TrackList(tab)->topLevelItem(row), kColPath); }
  void SelectRow(int tab, int row) {
    Main().PageControl1->setCurrentIndex(tab);
    Main().TrackList(tab)->setCurrentItem(Main().TrackList(tab)->topLevelItem(row));
  }

  TempPlayer player_{'T'};
  std::unique_ptr<DecklistProgram> program_;
};

TEST_F(ProgramTest, RowCommandsOpenTheTrackDialogsOnTheSelectedTrack) {
  ASSERT_EQ(Main().TabCount(), 2);
  SelectRow(0, 1);

  ModalAnswer trackInfo([](QWidget* dialog) { Reject(dialog); });
  Main().BitBtn6Click();
  EXPECT_TRUE(trackInfo.Answered());
  EXPECT_EQ(trackInfo.Title(), QStringLiteral("查看音乐文件信息"));

  ModalAnswer lyrics([](QWidget* dialog) { Reject(dialog); });
  Main().BitBtn7Click();
  EXPECT_TRUE(lyrics.Answered());
  EXPECT_EQ(lyrics.Title(), QStringLiteral("歌词自动下载"));
  EXPECT_FALSE(fs::exists(player_.Music("b.lrc"))) << "closing the lyrics dialog saves nothing";
}

TEST_F(ProgramTest, ARenameOnThePlayerReachesEveryTabAndItsFile) {
  fs::rename(player_.Music("b.mp3"), player_.Music("c.mp3"));

  QTRY_COMPARE_WITH_TIMEOUT(PathOfRow(1, 0), std::string("T:\\Music\\c.mp3"), kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(PathOfRow(0, 1), std::string("T:\\Music\\c.mp3"), kWaitMs);
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\c.mp3\r\n");
  EXPECT_EQ(player_.ReadList("second.m3u"), "#EXTM3U\r\n\\Music\\c.mp3\r\n");
}

TEST_F(ProgramTest, ADeletionOnThePlayerRemovesItsRowsAndSavesTheLists) {
  fs::remove(player_.Music("b.mp3"));

  QTRY_COMPARE_WITH_TIMEOUT(Main().TrackList(1)->topLevelItemCount(), 0, kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(Main().TrackList(0)->topLevelItemCount(), 1, kWaitMs);
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  EXPECT_EQ(player_.ReadList("second.m3u"), "#EXTM3U\r\n");
}

}  // namespace
}  // namespace decklist::testing
