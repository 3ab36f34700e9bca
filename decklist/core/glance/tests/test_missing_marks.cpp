// SPDX-License-Identifier: GPL-3.0-or-later
// The missing marks of the lists on a temporary player: set at load, kept
// current from what the shell watch reports, and the removal of the rows
// whose file is gone.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>

#include "core/testsupport/PathBytes.h"
#include "core/glance/MissingMarks.h"
#include "core/glance/PlayerGlance.h"
#include "core/shellwatch/ShellChangeHandler.h"
#include "core/testsupport/TempPlayer.h"
#include "testsupport/WithoutAccessOverride.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;
namespace sn = shellnotify;

const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";
const std::string kOgg = "ogg/chinese_tags.ogg";

class MissingMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.AddTrack(kMp3, "a.mp3");
    fs::create_directory(player_.Music("Sub"));
    player_.AddTrack(kOgg, "Sub/c.ogg");
    player_.WriteList("我的播放列表.m3u", {"\\Music\\a.mp3", "\\Music\\gone.mp3", "\\Music\\Sub\\c.ogg"});
    player_.WriteList("two.m3u", {"\\Music\\gone.mp3", "\\Music\\a.mp3"});
    ASSERT_TRUE(session_.Start());
    ASSERT_EQ(session_.ListCount(), 2);
    glance_.Follow(handler_);
  }
  TrackModel& Model(int index) const { return *session_.Model(session_.IdAt(index)); }
  std::vector<int> Marked(int index) const { return Model(index).MissingRows(); }

  testing::TempPlayer player_{'T'};
  PlayerSession session_;
  ShellChangeHandler handler_{session_};
  PlayerGlance glance_{session_};
};

TEST_F(MissingMarksTest, RowsAreMarkedAtLoadWhenTheirFileIsMissing) {
  EXPECT_EQ(Marked(0), std::vector<int>{1});
  EXPECT_EQ(Marked(1), std::vector<int>{0});
  EXPECT_EQ(Model(0).data(Model(0).index(1, kColPath), kMissingRole).toBool(), true);
  EXPECT_EQ(Model(0).data(Model(0).index(1, kColTitle), Qt::ToolTipRole).toString(), QStringLiteral("文件不存在"));
}

// A create report makes the rows naming the path look again at their own
// file: the mark goes only where the file is really there.
TEST_F(MissingMarksTest, AFileThatComesBackClearsItsRowsThroughTheShellWatch) {
  struct Case {
    const char* what;
    const char* reported;
    bool fileMade;
    std::vector<int> marked0, marked1;
  };
  const Case cases[] = {
      {"reported but not there", "T:\\Music\\gone.mp3", false, {1}, {0}},
      {"another drive", "U:\\Music\\gone.mp3", true, {1}, {0}},
      {"reported in other letter case", "T:\\MUSIC\\GONE.MP3", true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fileMade) player_.AddTrack(kMp3, "gone.mp3");
    QSignalSpy changed(&glance_, &PlayerGlance::playerFilesChanged);
    const auto outcome = handler_.ApplyReports({{sn::kShcneCreate, c.reported, {}, {}}});
    EXPECT_EQ(Marked(0), c.marked0);
    EXPECT_EQ(Marked(1), c.marked1);
    EXPECT_EQ(changed.count(), outcome.created.empty() ? 0 : 1);
    fs::remove(player_.Music("gone.mp3"));
  }
}

TEST_F(MissingMarksTest, RowsLeftNamingARenamedFileAreMarkedAndFollowedOnesAreNot) {
  fs::rename(player_.Music("a.mp3"), player_.Music("moon🎵.mp3"));
  handler_.ApplyReports(
      {{sn::kShcneRenameItem, "T:\\Music\\a.mp3", {}, player_.Music("moon🎵.mp3").string()}});
  EXPECT_EQ(Model(0).Row(0).path.Bytes(), "T:\\Music\\a.mp3") << "a name no list can hold: the row stays";
  EXPECT_EQ(Marked(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(Marked(1), (std::vector<int>{0, 1}));

  fs::rename(player_.Music("moon🎵.mp3"), player_.Music("gone.mp3"));
  handler_.ApplyReports({{sn::kShcneRenameItem, "T:\\Music\\a.mp3", "T:\\Music\\gone.mp3", {}}});
  EXPECT_EQ(core::testing::PathBytes(Model(0).Paths()),
            (std::vector<std::string>{"T:\\Music\\gone.mp3", "T:\\Music\\gone.mp3", "T:\\Music\\Sub\\c.ogg"}));
  EXPECT_TRUE(Marked(0).empty());
  EXPECT_TRUE(Marked(1).empty());
}

TEST_F(MissingMarksTest, RemoveMissingRowsLooksAgainAndLeavesTheSavingToTheCaller) {
  const std::string before = player_.ReadList("我的播放列表.m3u");
  fs::remove(player_.Music("Sub/c.ogg"));  // gone while nobody watched: not marked
  player_.AddTrack(kMp3, "gone.mp3");      // back while nobody watched: still marked
  ASSERT_EQ(Marked(0), std::vector<int>{1});

  EXPECT_EQ(RemoveMissingRows(session_, session_.IdAt(0)), 1);
  EXPECT_EQ(core::testing::PathBytes(Model(0).Paths()), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\gone.mp3"}));
  EXPECT_TRUE(Marked(0).empty());
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), before);
  EXPECT_EQ(Model(1).RowCount(), 2) << "other lists keep their rows";
  EXPECT_EQ(RemoveMissingRows(session_, 999), 0) << "a list that is gone";
}

// Missing means no such file: a row whose folder the user may not search
// keeps its row and shows no mark, at load, on a second look and when the
// missing rows are cleared.
TEST_F(MissingMarksTest, ARowThatCannotBeLookedAtIsNotMissing) {
  fs::create_directory(player_.Music("Locked"));
  player_.AddTrack(kMp3, "Locked/b.mp3");
  player_.WriteList("locked.m3u", {"\\Music\\Locked\\b.mp3", "\\Music\\gone.mp3"});
  fs::permissions(player_.Music("Locked"), fs::perms::none);
  const testsupport::WithoutAccessOverride asUser;
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  ListId locked = 0;
  for (int index = 0; index < session.ListCount(); ++index)
    if (session.Info(session.IdAt(index))->Name == "locked") locked = session.IdAt(index);
  ASSERT_NE(locked, 0);
  EXPECT_EQ(session.Model(locked)->MissingRows(), std::vector<int>{1});
  EXPECT_EQ(RecheckMissingRows(session, locked), 1);
  EXPECT_EQ(RemoveMissingRows(session, locked), 1);
  EXPECT_EQ(core::testing::PathBytes(session.Model(locked)->Paths()), std::vector<std::string>{"T:\\Music\\Locked\\b.mp3"});
  fs::permissions(player_.Music("Locked"), fs::perms::owner_all);
}

}  // namespace
}  // namespace decklist::core
