// SPDX-License-Identifier: GPL-3.0-or-later
// The player's live view over a temporary player: the music in no list is
// what the lists' files and rows name now, and a deletion looks again at
// every file when it comes to it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/testsupport/PathBytes.h"
#include "core/glance/FileDeletion.h"
#include "core/glance/NoCopyPrompts.h"
#include "core/glance/PlayerGlance.h"
#include "core/testsupport/TempPlayer.h"
#include "infra/shellnotify/ShellNotify.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;

// Compares what the glance and the deletion say of five music files with what the lists name at
// that moment. SetUp only lays out the files and one list; a test adds its own files and lists
// first and then calls Start, which loads the session, builds the glance and waits for a first
// check. From there UnlistedNow filters that check's result by the current names, while
// DeleteUnlistedFiles is given the session and the paths but not the glance.
class PlayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "A440.wav"}) Music(name);
    // A WAV entry gets no row, but the file names it.
    player_.WriteList("我的播放列表.m3u", {"\\Music\\a.mp3", "\\Music\\A440.wav"});
  }
  void Music(const std::string& name) const {
    fs::create_directories(player_.Music(name).parent_path());
    testsupport::WriteFileBytes(player_.Music(name), "music");
  }
  void Start() {
    ASSERT_TRUE(session_.Start());
    // Built once the session has started, so that its constructor finds the lists already there
    // and watches them.
    glance_.emplace(session_);
    ASSERT_TRUE(Check());
  }
  bool Check() {
    // The spy is in place before the request, so the signal cannot slip past. Asking the job
    // directly also avoids the glance's 400 ms delay, and `checked` comes after the outcome is
    // stored, so Latest() is current once this returns.
    QSignalSpy checked(&*glance_, &PlayerGlance::checked);
    return glance_->Check().Request() && checked.wait();
  }
  std::vector<fs::path> Unlisted() const {
    std::vector<fs::path> paths;
    for (const auto& file : glance_->UnlistedNow()) paths.push_back(file.path);
    return paths;
  }
  ListId DefaultList() const { return session_.IdAt(0); }

  testing::TempPlayer player_{'T'};
  PlayerSession session_;
  // Optional because it is made in Start, and last so that it is destroyed before the session it
  // refers to.
  std::optional<PlayerGlance> glance_;
};

TEST_F(PlayerViewTest, MusicInNoListIsWhatNoRowAndNoListFileNamesNow) {
  Start();
  // Of the five files, a.mp3 has a row and A440.wav stands in the list's file, which leaves three.
  EXPECT_EQ(Unlisted(), (std::vector<fs::path>{player_.Music("b.mp3"), player_.Music("c.mp3"), player_.Music("d.mp3")}));

  QSignalSpy rowsAdded(&*glance_, &PlayerGlance::rowsAdded);
  NoCopyPrompts prompts;
  ASSERT_TRUE(session_.AddFile(DefaultList(), AnsiPath("T:\\Music\\b.mp3"), prompts).Added());
  EXPECT_EQ(Unlisted(), (std::vector<fs::path>{player_.Music("c.mp3"), player_.Music("d.mp3")}))
      << "a row added counts at once, before any new check";
  // The glance tells rowsAdded from a zero timer, so the event loop has to turn before the spy can
  // count it.
  QCoreApplication::processEvents();
  EXPECT_EQ(rowsAdded.count(), 1);

  // Once saved, the file holds the rows alone: the WAV file is in no list.
  ASSERT_EQ(session_.SaveList(DefaultList()).status, PlaylistSaveStatus::kSaved);
  // UnlistedNow can only take files away from what a check found, so a file that drops out of the
  // lists needs a new check to show up.
  ASSERT_TRUE(Check());
  EXPECT_EQ(Unlisted(), (std::vector<fs::path>{player_.Music("A440.wav"), player_.Music("c.mp3"), player_.Music("d.mp3")}));
}

TEST_F(PlayerViewTest, ADeletionLooksAgainAtEachFileWhenItComesToIt) {
  // A line of 5010 characters comes ahead of the one naming c.mp3, so the name counts only if the
  // reading goes on past it.
  std::string overLong = "#EXTINF:1," + std::string(5000, 'x');
  player_.WriteList("too long.m3u", {overLong, "\\Music\\c.mp3"});
  testsupport::TempDir elsewhere;
  testsupport::WriteFileBytes(elsewhere.Path() / "e.mp3", "music");
  // Paths through this link start under Music but lead to a folder outside the player.
  fs::create_directory_symlink(elsewhere.Path(), player_.Music("away"));
  fs::create_symlink(player_.Music("d.mp3"), player_.Music("link.mp3"));
  Start();

  NoCopyPrompts prompts;
  // The latest check still has b.mp3 in no list; the deletion has to find the new row for itself.
  ASSERT_TRUE(session_.AddFile(DefaultList(), AnsiPath("T:\\Music\\b.mp3"), prompts).Added());  // after the check
  struct Case {
    fs::path path;
    std::optional<DeletionRefusal> refusal;  // nullopt: deleted
  };
  // C.MP3 differs in letter case from both the file and the list's entry and is still refused as
  // listed.
  const Case cases[] = {
      {player_.Music("b.mp3"), DeletionRefusal::kListed},     // a row since the check
      {player_.Music("A440.wav"), DeletionRefusal::kListed},  // the list's file names it
      {player_.Music("C.MP3"), DeletionRefusal::kListed},     // a list beyond the bounds names it
      {player_.Music("link.mp3"), DeletionRefusal::kNotRegularFile},
      {player_.Music("away/e.mp3"), DeletionRefusal::kOffPlayer},
      {player_.Music("d.mp3"), std::nullopt},
  };
  std::vector<fs::path> paths;
  for (const Case& c : cases) paths.push_back(c.path);
  const FileDeletionResult result = DeleteUnlistedFiles(session_, paths);

  EXPECT_EQ(result.deleted, std::vector<fs::path>{player_.Music("d.mp3")});
  EXPECT_TRUE(result.failed.empty());
  ASSERT_EQ(result.refused.size(), 5u);
  // The refusals are compared with the cases by index, which works because the one deleted file
  // comes last. A further case to be deleted belongs after the refused ones; otherwise the indexes
  // shift and an empty refusal is read.
  for (std::size_t i = 0; i < result.refused.size(); ++i) {
    EXPECT_EQ(result.refused[i].path, cases[i].path);
    EXPECT_EQ(result.refused[i].refusal, *cases[i].refusal) << cases[i].path;
  }
  // symlink_status looks at the link itself: link.mp3 points to d.mp3, which is deleted by now, so
  // following it would find nothing.
  for (const char* kept : {"b.mp3", "A440.wav", "c.mp3", "link.mp3"}) EXPECT_TRUE(fs::exists(fs::symlink_status(player_.Music(kept)))) << kept;
  EXPECT_TRUE(fs::exists(elsewhere.Path() / "e.mp3"));
  EXPECT_EQ(testing::PathBytes(session_.Model(DefaultList())->Paths()), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\b.mp3"}));
}

TEST_F(PlayerViewTest, WhileAListsFileCannotBeReadNothingIsInNoListOrDeleted) {
  // A folder with a list's name gives a list that cannot be read whoever runs the test, which
  // taking away permissions would not.
  fs::create_directory(player_.System("unreadable.m3u"));  // opens as a list, reads as nothing
  Start();
  const auto* result = std::get_if<check::CheckResult>(&*glance_->Latest());
  ASSERT_NE(result, nullptr);
  // An empty answer here means that nothing could be judged, not that every file is in a list.
  EXPECT_FALSE(result->UnlistedJudged());
  EXPECT_TRUE(Unlisted().empty());

  const std::vector<fs::path> paths{player_.Music("b.mp3")};
  const FileDeletionResult deletion = DeleteUnlistedFiles(session_, paths);
  ASSERT_EQ(deletion.refused.size(), 1u);
  // No list that can be read names b.mp3, but the unreadable one might, so the deletion is
  // refused.
  EXPECT_EQ(deletion.refused[0].refusal, DeletionRefusal::kListsUnknown);
  EXPECT_TRUE(fs::exists(player_.Music("b.mp3")));
}

TEST_F(PlayerViewTest, AListFileWhoseNameHasNoGbkFormStillNamesItsMusic) {
  // An emoji has no GBK form; the other name is no UTF-8 at all.
  testsupport::WriteFileBytes(player_.System("Chill \xF0\x9F\x98\x8E.m3u"), "#EXTM3U\r\n\\Music\\c.mp3\r\n");
  // The extension in capitals counts as a list's too.
  testsupport::WriteFileBytes(player_.System("\xFF\xFE.M3U"), "#EXTM3U\r\n\\Music\\d.mp3\r\n");
  Start();
  EXPECT_EQ(session_.ListCount(), 1) << "no tab for either";
  EXPECT_EQ(session_.NamelessListFiles().size(), 2u);
  // c.mp3 and d.mp3 are named by the two lists without a tab alone, so b.mp3 is what remains.
  EXPECT_EQ(Unlisted(), std::vector<fs::path>{player_.Music("b.mp3")});
  const auto* result = std::get_if<check::CheckResult>(&*glance_->Latest());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(check::HasProblems(*result)) << "the lists' names are to be told";
  EXPECT_EQ(std::count_if(result->lists.begin(), result->lists.end(),
                          [](const check::ListCheck& list) { return !list.namelessFile.empty(); }),
            2);

  const std::vector<fs::path> paths{player_.Music("c.mp3"), player_.Music("d.mp3")};
  const FileDeletionResult deletion = DeleteUnlistedFiles(session_, paths);
  ASSERT_EQ(deletion.refused.size(), 2u);
  // Refused as listed, not as unknown: the contents of these lists could be read, and only their
  // own names have no GBK form.
  for (const RefusedDeletion& refused : deletion.refused) EXPECT_EQ(refused.refusal, DeletionRefusal::kListed);
  EXPECT_TRUE(fs::exists(player_.Music("c.mp3")));
  EXPECT_TRUE(fs::exists(player_.Music("d.mp3")));
}

// The program's own deletions, many more than the kernel queues for a
// watch, reach the shell watch one by one: it never loses changes to them.
TEST_F(PlayerViewTest, DeletingManyFilesNeverOverflowsTheShellWatch) {
  std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
  std::size_t queued = 0;
  // The number of files follows the kernel's limit, so a very high limit would make the test too
  // slow.
  if (!(limit >> queued) || queued > 100'000) GTEST_SKIP() << "the kernel's queue is too long to fill here";
  // More files than the queue holds, so that deletions left unread would overflow it: a limit of
  // 16384 gives 18384 files.
  const std::size_t files = queued + 2000;
  fs::create_directory(player_.Music("many"));
  std::vector<fs::path> paths;
  for (std::size_t i = 0; i < files; ++i) {
    paths.push_back(player_.Music("many/" + std::to_string(i) + ".mp3"));
    std::ofstream(paths.back()) << 'x';
  }
  // The files are all made before the watch below is registered, so their creation takes no room
  // in its queue.
  Start();
  std::size_t deletes = 0, lost = 0;
  const unsigned long watch = shellnotify::ShChangeNotifyRegister([&](const std::vector<shellnotify::ShellReport>& batch) {
    for (const auto& report : batch) {
      deletes += report.event == shellnotify::kShcneDelete ? 1 : 0;
      lost += report.event == shellnotify::kShcneEventsLost ? 1 : 0;
    }
  });
  ASSERT_NE(watch, 0u);
  // The callback lets the event loop run while the deletion is under way, so that reports can be
  // taken up before the queue fills. User input is left out of it.
  const FileDeletionResult result = DeleteUnlistedFiles(
      session_, paths, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  EXPECT_EQ(result.deleted.size(), files);
  // Ends at the first loss instead of sitting out the 20 seconds; the two counts below then tell
  // which way it went.
  EXPECT_TRUE(QTest::qWaitFor([&] { return deletes == files || lost > 0; }, 20000));
  // Ended while `deletes` and `lost` still exist, since the watch's function refers to both.
  shellnotify::ShChangeNotifyDeregister(watch);
  EXPECT_EQ(lost, 0u);
  EXPECT_EQ(deletes, files);
}

}  // namespace
}  // namespace decklist::core
