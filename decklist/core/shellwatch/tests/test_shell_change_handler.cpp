// SPDX-License-Identifier: GPL-3.0-or-later
// What changes on the player do to its lists: renames and deletions carried
// into every list and written, new music offered, the rest left alone; and
// a burst of renames by another process followed with the real watch.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/session/PlayerSession.h"
#include "core/shellwatch/ShellChangeHandler.h"
#include "core/testsupport/PathBytes.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "infra/shellnotify/ShellNotify.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;
namespace sn = shellnotify;

// Feeds a ShellChangeHandler hand-built shell reports over a started PlayerSession, then checks
// both the rows in the models and the bytes of the list files. The fixture writes two lists to a
// temporary player at T: before the session starts, so a test begins with a.mp3 and b.mp3 in list
// 0 and b.mp3 and c.ogg in list 1. Music that is offered goes back to the handler through
// AddToList, which finds the list by name. The last test swaps the hand-built reports for a
// registered watch and a python process that renames real files while the event loop runs.
sn::ShellReport Report(long event, std::string path, std::string newPath = {}, std::string newNative = {}) {
  return {event, std::move(path), std::move(newPath), std::move(newNative)};
}

class ShellChangeHandlerTest : public ::testing::Test {
 protected:
  // The lists must be on the player before Start, which is where the session picks them up. The
  // count guards the fixed indexes 0 and 1 the tests use: a fatal failure here keeps the test body
  // from running.
  void SetUp() override {
    player_.WriteList("我的播放列表.m3u", {"\\Music\\a.mp3", "\\Music\\b.mp3"});
    player_.WriteList("two.m3u", {"\\Music\\b.mp3", "\\Music\\c.ogg"});
    ASSERT_TRUE(session_.Start());
    ASSERT_EQ(session_.ListCount(), 2);
  }
  // Goes from position to id to model, so an index means the list's place at the time of the call:
  // once a list is deleted, the ones behind it answer to a lower index.
  std::vector<std::string> Paths(int index) const { return testing::PathBytes(session_.Model(session_.IdAt(index))->Paths()); }

  // Declaration order matters: the player exists before the session and outlives it, and the
  // handler is built from a session that is already constructed.
  testing::TempPlayer player_{'T'};
  PlayerSession session_;
  ShellChangeHandler handler_{session_};
};

// One batch touches both lists: b.mp3 is in each, so its rename changes two rows, while the
// deletion of a.mp3 leaves list 0 with a single row. C.OGG differs from the listed c.ogg in case,
// so that row has to stay.
TEST_F(ShellChangeHandlerTest, RenamesAndDeletionsReachEveryListAndItsFile) {
  const auto outcome = handler_.ApplyReports({Report(sn::kShcneRenameItem, "T:\\Music\\b.mp3", "T:\\Music\\B2.mp3"),
                                              Report(sn::kShcneDelete, "T:\\Music\\a.mp3"),
                                              Report(sn::kShcneDelete, "T:\\Music\\C.OGG")});  // other case: no row
  EXPECT_FALSE(outcome.offer);
  EXPECT_EQ(Paths(0), std::vector<std::string>{"T:\\Music\\B2.mp3"});
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\B2.mp3", "T:\\Music\\c.ogg"}));
  // The files keep paths without the drive: the row T:\Music\B2.mp3 is stored as \Music\B2.mp3,
  // after the #EXTM3U header and with CRLF line ends.
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), "#EXTM3U\r\n\\Music\\B2.mp3\r\n");
  EXPECT_EQ(player_.ReadList("two.m3u"), "#EXTM3U\r\n\\Music\\B2.mp3\r\n\\Music\\c.ogg\r\n");
}

// The cases run one after another on the same session, so a row wrongly changed by one would also
// fail those after it.
TEST_F(ShellChangeHandlerTest, ReportsThatChangeNothing) {
  // Taken before the first report, so the files are compared with what the session started from.
  const std::string before0 = player_.ReadList("我的播放列表.m3u"), before1 = player_.ReadList("two.m3u");
  struct Case {
    const char* what;
    sn::ShellReport report;
  };
  const Case cases[] = {
      {"another drive", Report(sn::kShcneDelete, "U:\\Music\\a.mp3")},
      {"a folder made", Report(sn::kShcneMkdir, "T:\\Music\\new")},
      {"a rename onto itself", Report(sn::kShcneRenameItem, "T:\\Music\\a.mp3", "T:\\Music\\a.mp3")},
      {"an unlisted file deleted", Report(sn::kShcneDelete, "T:\\Music\\z.mp3")},
  };
  for (const Case& c : cases) {
    const auto outcome = handler_.ApplyReports({c.report});
    EXPECT_FALSE(outcome.offer) << c.what;
    EXPECT_TRUE(outcome.unfollowed.empty()) << c.what;
    // Looks at list 0 after each case; list 1 is covered by its file after the loop.
    EXPECT_EQ(Paths(0), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\b.mp3"})) << c.what;
  }
  EXPECT_EQ(player_.ReadList("我的播放列表.m3u"), before0);
  EXPECT_EQ(player_.ReadList("two.m3u"), before1);
}

// The report has an empty newPath and gives the target only as a native path, because the emoji
// has no GBK form. The row therefore keeps its old path, and the rename comes back in unfollowed
// for the caller to tell.
TEST_F(ShellChangeHandlerTest, ARenameTheListsCannotNameKeepsTheRowsAndIsTold) {
  const std::string before = player_.ReadList("two.m3u");
  const auto outcome = handler_.ApplyReports(
      {Report(sn::kShcneRenameItem, "T:\\Music\\c.ogg", {}, (player_.Root() / "Music" / "moon🎵.ogg").string())});
  EXPECT_EQ(Paths(1), (std::vector<std::string>{"T:\\Music\\b.mp3", "T:\\Music\\c.ogg"})) << "no row is lost";
  EXPECT_EQ(player_.ReadList("two.m3u"), before);
  // Fatal, since the next lines index element 0.
  ASSERT_EQ(outcome.unfollowed.size(), 1u);
  EXPECT_EQ(outcome.unfollowed[0].oldPath, AnsiPath("T:\\Music\\c.ogg"));
  EXPECT_EQ(outcome.unfollowed[0].newShownPath, "T:\\Music\\moon🎵.ogg") << "told as the player path, not the native one";
}

TEST_F(ShellChangeHandlerTest, NewMusicNoListHoldsIsOffered) {
  EXPECT_EQ(handler_.ApplyReports({Report(sn::kShcneCreate, "T:\\Music\\d.mp3")}).offer, AnsiPath("T:\\Music\\d.mp3"));
  EXPECT_FALSE(handler_.ApplyReports({Report(sn::kShcneCreate, "T:\\Music\\d.txt")}).offer) << "not music";
  EXPECT_FALSE(handler_.ApplyReports({Report(sn::kShcneCreate, "T:\\Music\\.~cvab12cd34.mp3")}).offer)
      << "a conversion under its temporary name";
  // Has to come before the next check, which renames the a.mp3 row to e.mp3 for the rest of the
  // test.
  EXPECT_FALSE(handler_.ApplyReports({Report(sn::kShcneCreate, "T:\\Music\\a.mp3")}).offer) << "listed already";
  // The creation of e.mp3 comes first in the batch, and the rename then puts e.mp3 into list 0.
  // The offer must be judged against the rows as they are after the whole batch, not at the moment
  // the creation is met.
  EXPECT_FALSE(handler_.ApplyReports({Report(sn::kShcneCreate, "T:\\Music\\e.mp3"),
                                      Report(sn::kShcneRenameItem, "T:\\Music\\a.mp3", "T:\\Music\\e.mp3")})
                   .offer)
      << "a later rename gave a row that path";
  // A report of lost events carries no path; what it brings about is the changesLost flag.
  EXPECT_TRUE(handler_.ApplyReports({Report(sn::kShcneEventsLost, {})}).changesLost);
}

// The index given to AddToList can be out of date by the time the user answers. "three" starts at
// index 2 and moves to 1 when "two" is deleted, so the add with index 2 has to find it by its
// name.
TEST_F(ShellChangeHandlerTest, TheOfferGoesToTheListPickedByName) {
  ASSERT_EQ(session_.CreateList("three"), PlaylistCollection::NameResult::Done);
  player_.AddTrack("mpeg/cbr128_mpeg1_joint_44100.mp3", "d.mp3");
  // Answers false to whatever it is asked. The track already lies in the player's Music folder,
  // and the add below must report Added even with these answers.
  struct PromptsNeverAsked : CopyPrompts {
    bool ConfirmCreateFolder(const std::string&) override { return false; }
    bool ConfirmReplace(const std::string&) override { return false; }
    void CopyStarted(const std::string&, const AnsiPath&) override {}
    bool CopyProgress(int64_t, int64_t) override { return false; }
    void CopyFinished() override {}
  } prompts;
  // Offered when "three" was third; the list "two" went meanwhile.
  ASSERT_TRUE(session_.DeleteList(session_.IdAt(1)));
  EXPECT_TRUE(handler_.AddToList(2, Gbk("three"), AnsiPath("T:\\Music\\d.mp3"), prompts).Added());
  EXPECT_EQ(Paths(1), std::vector<std::string>{"T:\\Music\\d.mp3"});
  EXPECT_EQ(player_.ReadList("three.m3u"), "#EXTM3U\r\n\\Music\\d.mp3\r\n");
  // Index 1 is valid but now belongs to "three". The name decides, so the result is kListGone and
  // not a row in the wrong list.
  EXPECT_EQ(handler_.AddToList(1, Gbk("two"), AnsiPath("T:\\Music\\d.mp3"), prompts).status, AddFileStatus::kListGone);
}

// Another process renames every track of a long list as fast as it can:
// every row ends with its new path, and the list's file lists each new path
// once. The watch is the real one.
TEST(ShellWatchBurstTest, EveryRenameOfABurstReachesTheRowsAndTheFile) {
  constexpr int kTracks = 500;
  // Pads the number to three digits, so ("track", 7) gives track007.mp3, the same form the python
  // script builds with {i:03d}. The two must stay alike or the script finds no file to rename.
  const auto name = [](const char* stem, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d.mp3", stem, i);
    return std::string(text);
  };
  testing::TempPlayer player('T');
  std::vector<std::string> lines, expectedRows;
  std::string expectedFile = "#EXTM3U\r\n";
  // A rename keeps a row's place, so the expected rows and file lines are built in the same order
  // as the original ones. The temporary stream closes each file at the end of its statement,
  // before the renames start.
  for (int i = 0; i < kTracks; ++i) {
    std::ofstream(player.Music(name("track", i))) << "not really audio";
    lines.push_back("\\Music\\" + name("track", i));
    expectedRows.push_back("T:\\Music\\" + name("renamed", i));
    expectedFile += "\\Music\\" + name("renamed", i) + "\r\n";
  }
  player.WriteList("我的播放列表.m3u", lines);
  PlayerSession session;
  ASSERT_TRUE(session.Start());
  ShellChangeHandler handler(session);
  // Registered before the renamer starts, so that the first renames fall within the watch.
  const unsigned long watch =
      sn::ShChangeNotifyRegister([&](const std::vector<sn::ShellReport>& reports) { handler.ApplyReports(reports); });
  ASSERT_NE(watch, 0u);

  QProcess renamer;
  // With -c, sys.argv[1] is the first argument after the script, here the native Music folder. The
  // renames thus go straight through the file system, without passing through the session.
  renamer.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import os, sys\n"
                                "d = sys.argv[1]\n"
                                "for i in range(%1):\n"
                                "    os.rename(f'{d}/track{i:03d}.mp3', f'{d}/renamed{i:03d}.mp3')\n")
                     .arg(kTracks),
                 QString::fromStdString((player.Root() / "Music").string())});
  ASSERT_TRUE(renamer.waitForStarted(10000));
  // Keeps processing events while it compares the rows, and gives up after 60 seconds.
  const bool allFollowed = QTest::qWaitFor([&] { return testing::PathBytes(session.Model(session.IdAt(0))->Paths()) == expectedRows; }, 60000);
  // The process may already have ended during the wait, and waitForFinished answers false for one
  // that is not running, so the state is looked at first.
  ASSERT_TRUE(renamer.state() == QProcess::NotRunning || renamer.waitForFinished(10000));
  // Checked ahead of the rows: a failed script then shows its own error output next to the missing
  // renames.
  EXPECT_EQ(renamer.exitCode(), 0) << renamer.readAllStandardError().toStdString();
  EXPECT_TRUE(allFollowed);
  EXPECT_EQ(player.ReadList("我的播放列表.m3u"), expectedFile);
  EXPECT_TRUE(sn::ShChangeNotifyDeregister(watch));
}

}  // namespace
}  // namespace decklist::core
