// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing a list of its rows whose file is gone: greyed rows, one question
// naming the count, the removal saved.
#include <gtest/gtest.h>

#include <QColor>
#include <QMessageBox>

#include "core/testsupport/TempPlayer.h"
#include "gui/glance/ConfirmAndRemoveMissingRows.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Runs the clearing command on a real list file in a temporary player and checks what the user,
// the model and the disk each end up with. The fixture writes one list of three entries, only the
// middle one backed by a file, and starts a session on it. The tests read the row colours from the
// model, then run the command with its message boxes answered and logged.
const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";

class RemoveMissingRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.AddTrack(kMp3, "a.mp3");
    // Rows 0 and 2 are missing and row 1 is present, so a removal has to keep the row between two
    // removed ones.
    player_.WriteList("我的播放列表.m3u", {"\\Music\\gone.mp3", "\\Music\\a.mp3", "\\Music\\lost.mp3"});
    ASSERT_TRUE(session_.Start());
  }
  ListId List() const { return session_.IdAt(0); }
  TrackModel& Model() const { return *session_.Model(List()); }

  // Declared before the session, so the player's files outlive it.
  decklist::core::testing::TempPlayer player_{'T'};
  PlayerSession session_;
};

TEST_F(RemoveMissingRowsTest, MissingRowsShowGrey) {
  const QColor grey = Model().data(Model().index(0, kColTitle), Qt::ForegroundRole).value<QColor>();
  EXPECT_TRUE(grey.isValid());
  // Equal channels mean a neutral grey, and the bounds below keep it between near-black and
  // near-white.
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  EXPECT_GT(grey.red(), 0x60);
  EXPECT_LT(grey.red(), 0xB0);
  EXPECT_FALSE(Model().data(Model().index(1, kColTitle), Qt::ForegroundRole).isValid()) << "a present file's row";
}

TEST_F(RemoveMissingRowsTest, OneQuestionNamesTheCountAndYesRemovesAndSaves) {
  const std::string before = player_.ReadList("我的播放列表.m3u");
  struct Case {
    QMessageBox::StandardButton answer;
    int removed;
    std::size_t rows;
  };
  // No goes first because it must leave all three rows for the Yes pass, which removes 2 and
  // leaves 1.
  for (const Case& c : {Case{QMessageBox::No, 0, 3}, Case{QMessageBox::Yes, 2, 1}}) {
    const decklist::gui::testing::MessageBoxLog boxes(c.answer);
    EXPECT_EQ(gui::ConfirmAndRemoveMissingRows(nullptr, session_, List()), c.removed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("清除无效条目"));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("有 2 个条目"))) << boxes.Boxes()[0].text.toStdString();
    EXPECT_EQ(Model().Paths().size(), c.rows);
  }
  EXPECT_NE(player_.ReadList("我的播放列表.m3u"), before);
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n");

  // Only the present row is left now, so the third call returns 0.
  const decklist::gui::testing::MessageBoxLog boxes(QMessageBox::Yes);
  EXPECT_EQ(gui::ConfirmAndRemoveMissingRows(nullptr, session_, List()), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, QMessageBox::Information) << "nothing to clear is told, not asked";
}

}  // namespace
}  // namespace decklist::gui
