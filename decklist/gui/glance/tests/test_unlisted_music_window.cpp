// SPDX-License-Identifier: GPL-3.0-or-later
// The window of music no list names, over a temporary player: it lists the
// files of Music and its sub-folders that no list holds, adds chosen ones to
// a list, and deletes chosen ones after one question, those alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/testsupport/PathBytes.h"
#include "core/glance/NoCopyPrompts.h"
#include "core/glance/PlayerGlance.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "gui/glance/UnlistedMusicWindow.h"
#include "gui/testsupport/ModalAnswer.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "testsupport/WithoutAccessOverride.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {
namespace fs = std::filesystem;

const std::string kListedTrack = "mpeg/cbr128_mpeg1_joint_44100.mp3";
const std::string kOgg = "ogg/chinese_tags.ogg";

class UnlistedMusicWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.AddTrack(kListedTrack, "a.mp3");
    player_.AddTrack(kListedTrack, "b.mp3");
    fs::create_directory(player_.Music("Sub"));
    player_.AddTrack(kOgg, "Sub/夜曲.ogg");
    testsupport::WriteFileBytes(player_.Music("Sub/tone.wav"), std::string(3000, 'x'));
    testsupport::WriteFileBytes(player_.Music("notes.txt"), "not music");
    player_.WriteList("我的播放列表.m3u", {"\\Music\\a.mp3"});
    Open();
  }
  // The view is made once the lists are loaded, so that no check of its
  // own is due besides those the tests wait for.
  void Open() {
    checks_ = 0;
    ASSERT_TRUE(session_.Start());
    glance_.emplace(session_);
    finished_.emplace(&*glance_, &PlayerGlance::checked);
    window_.emplace(session_, *glance_);
    window_->show();
    ASSERT_TRUE(Checked());
  }
  // Waits for one more check outcome than those waited for so far (it may
  // have come already, while a box was open).
  bool Checked() {
    ++checks_;
    while (finished_->count() < checks_)
      if (!finished_->wait()) return false;
    return true;
  }
  // The lists are read again from the files, and a new window opens on them.
  void Reopen() {
    window_.reset();
    finished_.reset();
    glance_.reset();
    session_.CloseAllLists();
    Open();
  }
  // A new check, waited for.
  void Refresh() {
    window_->Refresh();
    ASSERT_TRUE(Checked());
  }
  QString Status() const { return window_->findChild<QLabel*>(QStringLiteral("Status"))->text(); }
  std::vector<fs::path> Listed() const {
    std::vector<fs::path> paths;
    for (int row = 0; row < window_->Files().RowCount(); ++row) paths.push_back(window_->Files().File(row).path);
    return paths;
  }
  void Select(const std::vector<fs::path>& files) {
    QItemSelectionModel* selection = window_->View()->selectionModel();
    selection->clear();
    for (int row = 0; row < window_->Files().RowCount(); ++row)
      if (std::find(files.begin(), files.end(), window_->Files().File(row).path) != files.end())
        selection->select(window_->Files().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QPushButton* Button(const char* name) const { return window_->findChild<QPushButton*>(QString::fromLatin1(name)); }

  decklist::core::testing::TempPlayer player_{'T'};
  PlayerSession session_;
  std::optional<PlayerGlance> glance_;
  std::optional<QSignalSpy> finished_;
  int checks_ = 0;
  std::optional<gui::UnlistedMusicWindow> window_;
};

TEST_F(UnlistedMusicWindowTest, ListsTheMusicNoListNamesWithSizesAndTags) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("未加入列表的音乐"));
  EXPECT_EQ(Listed(), (std::vector<fs::path>{player_.Music("Sub/tone.wav"), player_.Music("Sub/夜曲.ogg"),
                                             player_.Music("b.mp3")}));
  const auto cell = [&](int row, int column) { return window_->Files().index(row, column).data().toString(); };
  EXPECT_EQ(cell(0, UnlistedMusicModel::kSizeColumn), QStringLiteral("2.9 KB"));
  EXPECT_EQ(cell(1, UnlistedMusicModel::kFileColumn), QStringLiteral("T:\\Music\\Sub\\夜曲.ogg"));
  EXPECT_EQ(cell(1, UnlistedMusicModel::kTitleColumn), QStringLiteral("夜曲"));
  EXPECT_EQ(cell(1, UnlistedMusicModel::kArtistColumn), QStringLiteral("周杰伦"));
  EXPECT_TRUE(window_->findChild<QLabel*>(QStringLiteral("Status"))->text().startsWith(QStringLiteral("音乐文件夹中有 3 个文件")));
  EXPECT_FALSE(Button("DeleteFromPlayer")->isEnabled()) << "nothing chosen";
  Select({player_.Music("b.mp3")});
  EXPECT_TRUE(Button("DeleteFromPlayer")->isEnabled());
  EXPECT_TRUE(Button("AddToList")->isEnabled());
}

TEST_F(UnlistedMusicWindowTest, DeletingAsksOnceAndRemovesOnlyTheChosenFiles) {
  const auto b = player_.Music("b.mp3"), tone = player_.Music("Sub/tone.wav"), ogg = player_.Music("Sub/夜曲.ogg");
  struct Case {
    QMessageBox::StandardButton answer;
    int deleted;
    std::vector<fs::path> left;
  };
  for (const Case& c : {Case{QMessageBox::No, 0, {tone, ogg, b}}, Case{QMessageBox::Yes, 2, {ogg}}}) {
    Select({b, tone});
    const decklist::gui::testing::MessageBoxLog boxes(c.answer);
    EXPECT_EQ(window_->DeleteSelectedFromPlayer(), c.deleted);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("从播放器删除"));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("2 个文件"))) << boxes.Boxes()[0].text.toStdString();
    if (c.deleted > 0) {
      ASSERT_TRUE(Checked()) << "the check runs again";
    }
    EXPECT_EQ(Listed(), c.left);
    for (const fs::path& path : {b, tone}) {
      EXPECT_EQ(fs::exists(path), c.deleted == 0) << path;
    }
  }
  EXPECT_TRUE(fs::exists(player_.Music("a.mp3")));
  EXPECT_TRUE(fs::exists(player_.Music("notes.txt")));
  EXPECT_TRUE(fs::exists(ogg));
}

TEST_F(UnlistedMusicWindowTest, AddingToAListSavesItAndTellsOfFilesNoListHolds) {
  Select({player_.Music("b.mp3"), player_.Music("Sub/tone.wav")});  // a WAV file no list holds
  QMenu* lists = Button("AddToList")->menu();
  emit lists->aboutToShow();
  ASSERT_EQ(lists->actions().size(), 1);
  EXPECT_EQ(lists->actions()[0]->text(), QStringLiteral("我的播放列表"));
  const decklist::gui::testing::MessageBoxLog boxes(QMessageBox::Ok);
  lists->actions()[0]->trigger();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("有 1 个文件未能加入列表"))) << boxes.Boxes()[0].text.toStdString();
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\b.mp3\r\n");
  ASSERT_TRUE(Checked());
  EXPECT_EQ(Listed(), (std::vector<fs::path>{player_.Music("Sub/tone.wav"), player_.Music("Sub/夜曲.ogg")}));
}

// A track that a list takes while the window is open ("添加音乐" on the
// player's own file) is no longer offered, and a deletion chosen before
// leaves it and its row alone.
TEST_F(UnlistedMusicWindowTest, AFileAListTakesMeanwhileIsNeitherOfferedNorDeleted) {
  const fs::path b = player_.Music("b.mp3"), tone = player_.Music("Sub/tone.wav");
  Select({b, tone});
  NoCopyPrompts prompts;
  ASSERT_TRUE(session_.AddFile(session_.IdAt(0), AnsiPath("T:\\Music\\b.mp3"), prompts).Added());

  const decklist::gui::testing::MessageBoxLog boxes(QMessageBox::Yes);
  EXPECT_EQ(window_->DeleteSelectedFromPlayer(), 1);
  EXPECT_TRUE(fs::exists(b));
  EXPECT_FALSE(fs::exists(tone));
  EXPECT_EQ(core::testing::PathBytes(session_.Model(session_.IdAt(0))->Paths()), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\b.mp3"}));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_TRUE(boxes.Boxes()[1].text.contains(QStringLiteral("已加入列表"))) << boxes.Boxes()[1].text.toStdString();
  EXPECT_EQ(Listed(), std::vector<fs::path>{player_.Music("Sub/夜曲.ogg")});

  ASSERT_TRUE(session_.AddFile(session_.IdAt(0), AnsiPath(Gbk("T:\\Music\\Sub\\夜曲.ogg")), prompts).Added());
  QCoreApplication::processEvents();
  EXPECT_TRUE(Listed().empty()) << "the table follows the lists before any new check";
  EXPECT_TRUE(Status().startsWith(QStringLiteral("音乐文件夹中的音乐都已加入列表"))) << Status().toStdString();
}

// What the lists' files name is not offered: a WAV entry, the entries of a
// list too large to load; while a list's file cannot be read, nothing is.
TEST_F(UnlistedMusicWindowTest, WhatAListsFileNamesIsNeverOffered) {
  player_.WriteList("wav.m3u", {"\\Music\\Sub\\tone.wav"});
  player_.WriteList("太长.m3u", {"#EXTINF:1," + std::string(5000, 'x'), "\\Music\\b.mp3"});
  Reopen();
  EXPECT_EQ(Listed(), std::vector<fs::path>{player_.Music("Sub/夜曲.ogg")});

  fs::create_directory(player_.System("坏.m3u"));  // a list whose file reads as nothing
  Reopen();
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Status().contains(QStringLiteral("“坏”的文件无法读取"))) << Status().toStdString();
}

TEST_F(UnlistedMusicWindowTest, AFolderThatCannotBeListedIsNamed) {
  fs::permissions(player_.Music("Sub"), fs::perms::none);
  {
    const testsupport::WithoutAccessOverride asUser;
    Refresh();
  }
  fs::permissions(player_.Music("Sub"), fs::perms::owner_all);
  EXPECT_EQ(Listed(), std::vector<fs::path>{player_.Music("b.mp3")});
  EXPECT_TRUE(Status().contains(QStringLiteral("无法读取文件夹“%1”").arg(QString::fromStdString(player_.Music("Sub").string()))))
      << Status().toStdString();
}

TEST_F(UnlistedMusicWindowTest, AMusicFolderLeadingOffThePlayerShowsNothing) {
  testsupport::TempDir elsewhere;
  fs::rename(player_.Music(""), elsewhere.Path() / "Music");
  fs::create_directory_symlink(elsewhere.Path() / "Music", player_.Root() / "Music");
  Reopen();
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Status().contains(QStringLiteral("指向播放器之外的链接"))) << Status().toStdString();
}

}  // namespace
}  // namespace decklist::gui
