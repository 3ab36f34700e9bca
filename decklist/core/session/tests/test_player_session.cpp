// SPDX-License-Identifier: GPL-3.0-or-later
// The player session without any window: loading the lists, the rule that
// leaving a list saves it, the tab menu's commands, adding tracks, and the
// player going away, also while a copy runs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>

#include "core/session/PlayerSession.h"
#include "core/testsupport/PathBytes.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"
#include "infra/device/DeviceWatcher.h"
#include "testsupport/FileBytes.h"
#include "testsupport/HostileNames.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;
using testing::TempPlayer;

// Drives one PlayerSession on a temporary player mapped as T: and compares what the session
// reports, which signals it sends and what the files on the player hold. Tests lay out tracks and
// list files first, as Start reads them, and then change the models directly to create unsaved
// edits. Whether a list was saved is read from the bytes of its file. Lists are addressed by id,
// because positions shift when a list is deleted. ScriptedPrompts answers during copies and can
// act in the middle of one.
const std::string kMp3 = "mpeg/cbr128_mpeg1_joint_44100.mp3";
const std::string kOgg = "ogg/chinese_tags.ogg";
// Written here in UTF-8, while the session holds names in GBK, so comparisons with Info go through
// Gbk first.
const std::string kDefaultFile = "我的播放列表.m3u";

// Answers every question yes and, when asked, does something in the middle
// of the copy (the player being pulled out).
class ScriptedPrompts : public CopyPrompts {
 public:
  bool ConfirmCreateFolder(const std::string&) override { return true; }
  // The answer is a field, so a test can decline a replacement without another prompts class.
  bool ConfirmReplace(const std::string&) override { return replace; }
  void CopyStarted(const std::string&, const AnsiPath&) override { ++started; }
  bool CopyProgress(int64_t, int64_t) override {
    // The hook is taken out before it is called, so it runs once however many progress steps the
    // copy reports.
    if (duringCopy) std::exchange(duringCopy, nullptr)();
    // True even after the hook pulled the player out: a cancelled copy is then the session's doing
    // and not the answer given here.
    return true;
  }
  void CopyFinished() override { ++finished; }

  bool replace = true;
  int started = 0;
  int finished = 0;
  std::function<void()> duringCopy;
};

// The list must be open: Model gives null for an id that is gone, and it is dereferenced here
// unchecked.
std::vector<std::string> Paths(const PlayerSession& session, ListId id) { return testing::PathBytes(session.Model(id)->Paths()); }

// The player is declared before the session, so it exists when the session is built and outlives
// it on the way down.
class PlayerSessionTest : public ::testing::Test {
 protected:
  // Compares in GBK, tab by tab. An unknown name fails the test without stopping it and gives 0,
  // which no list has, as the session counts its ids from 1.
  ListId ListNamed(const std::string& utf8Name) const {
    for (int i = 0; i < session_.ListCount(); ++i)
      if (session_.Info(session_.IdAt(i))->Name == Gbk(utf8Name)) return session_.IdAt(i);
    ADD_FAILURE() << "no list " << utf8Name;
    return 0;
  }

  TempPlayer player_{'T'};
  PlayerSession session_;
  ScriptedPrompts prompts_;
};

TEST_F(PlayerSessionTest, StartLoadsTheDefaultListFirstAndLeavesRefusedEntriesOut) {
  const std::string a = player_.AddTrack(kMp3, "a.mp3");
  player_.AddTrack(kOgg, "b.ogg");
  // Of these five entries three get rows: notes.txt is not music, and \MUSIC\A.MP3 is a.mp3 again
  // in another case.
  player_.WriteList("road.m3u", {"\\Music\\a.mp3", "\\Music\\notes.txt", "\\MUSIC\\A.MP3", "\\Music\\b.ogg",
                                 "\\Music\\missing.mp3"});
  // Set up before Start, as the signals for the lists come while it loads them.
  QSignalSpy opened(&session_, &PlayerSession::listOpened);
  ASSERT_TRUE(session_.Start());
  EXPECT_TRUE(session_.ListsLoaded());
  ASSERT_EQ(session_.ListCount(), 2);
  EXPECT_EQ(opened.count(), 2);
  EXPECT_EQ(session_.Info(session_.IdAt(0))->FileName, Gbk(kDefaultFile));
  EXPECT_EQ(session_.ActiveList(), session_.IdAt(0));

  const ListId road = ListNamed("road");
  EXPECT_EQ(Paths(session_, road), (std::vector<std::string>{a, "T:\\Music\\b.ogg", "T:\\Music\\missing.mp3"}));
  const TrackModel& model = *session_.Model(road);
  // Numbers count the rows kept, not the lines of the file: b.ogg is the fourth entry but the
  // second row.
  EXPECT_EQ(model.Row(1).number, 2);
  EXPECT_TRUE(model.Row(0).durationMs.has_value()) << "tags read through the tag library";
  EXPECT_EQ(model.Row(2).title, "missing.mp3") << "a missing file still gets a row";
  EXPECT_FALSE(model.Row(2).durationMs.has_value());
}

// The program's session keeps other writers off the player while it holds
// its lists, and tells when another writer got there first.
TEST_F(PlayerSessionTest, TheProgramsSessionHoldsThePlayersWriterLockWhileItsListsAreLoaded) {
  // Tries to take the lock itself and sees whether it is busy. The trial lock is a temporary that
  // ends with the expression, so a successful try does not keep the session out afterwards.
  const auto lockedByOther = [&] { return PlayerWriterLock("T:").state() == PlayerWriterLock::State::kBusy; };
  ASSERT_TRUE(session_.Start());
  EXPECT_FALSE(lockedByOther()) << "a session that was not asked takes no lock";
  session_.CloseAllLists();

  // Comes between closing and starting, because the lock is taken when the lists are loaded.
  session_.KeepWritersOff();
  ASSERT_TRUE(session_.Start());
  EXPECT_TRUE(lockedByOther());
  session_.CloseAllLists();
  EXPECT_FALSE(lockedByOther()) << "the player's lists are let go";

  // Named, unlike the trial lock above, so that it is still held while the session starts below.
  const PlayerWriterLock other("T:");
  ASSERT_EQ(other.state(), PlayerWriterLock::State::kHeld);
  QSignalSpy busy(&session_, &PlayerSession::playerWriterBusy);
  ASSERT_TRUE(session_.Start());
  EXPECT_EQ(busy.count(), 1);
  EXPECT_GT(session_.ListCount(), 0) << "the lists load all the same";
}

TEST_F(PlayerSessionTest, WithoutAPlayerNothingLoads) {
  player_.Unplug();
  EXPECT_FALSE(session_.Start());
  EXPECT_EQ(session_.ListCount(), 0);
  // Asking for the lists later looks for the player again, and with none there it fails just as
  // Start does.
  EXPECT_FALSE(session_.EnsureListsLoaded());
}

TEST_F(PlayerSessionTest, LeavingAListSavesItAndOnlyIt) {
  player_.AddTrack(kMp3, "a.mp3");
  player_.WriteList("two.m3u", {"\\Music\\a.mp3"});
  ASSERT_TRUE(session_.Start());
  const ListId first = session_.IdAt(0), two = ListNamed("two");
  // Both models now differ from their files in opposite ways: the default list has a row its file
  // lacks, and two has lost the row its file names. Whichever file changes next shows which list
  // was saved.
  session_.Model(first)->AppendRow(TrackRow{1, {}, {}, {}, {}, {}, AnsiPath("T:\\Music\\a.mp3")});
  session_.Model(two)->RemoveRowAt(0);

  session_.Activate(two);
  // The row's path T:\Music\a.mp3 is written without its drive letter.
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n") << "the list left is saved";
  EXPECT_EQ(player_.ReadList("two.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n") << "the list entered is not";
  session_.Activate(two);  // already active: nothing happens
  // Only now does the removed row leave the file of two, which proves that its edit was pending
  // all along.
  session_.SaveActiveList();
  EXPECT_EQ(player_.ReadList("two.m3u"), "#EXTM3U\r\n");
}

TEST_F(PlayerSessionTest, NewRenamedAndDeletedListsKeepTheirIds) {
  ASSERT_TRUE(session_.Start());
  const ListId defaultList = session_.IdAt(0);
  ASSERT_EQ(session_.CreateList("b"), PlaylistCollection::NameResult::Done);
  ASSERT_EQ(session_.CreateList("c"), PlaylistCollection::NameResult::Done);
  // Names clash without regard to ASCII case, so C is taken by c.
  EXPECT_EQ(session_.CreateList("C"), PlaylistCollection::NameResult::Exists);
  // Read before the rename and the deletion, so the checks below can show that the ids survive
  // both.
  const ListId b = session_.IdAt(1), c = session_.IdAt(2);
  EXPECT_EQ(session_.ActiveList(), c) << "a new list becomes the active one";

  ASSERT_EQ(session_.RenameList(b, "bee"), PlaylistCollection::NameResult::Done);
  EXPECT_EQ(session_.IdAt(1), b);
  EXPECT_TRUE(fs::exists(player_.System("bee.m3u")));
  // The default list keeps its name, and asking to change it is ignored.
  EXPECT_EQ(session_.RenameList(defaultList, "x"), PlaylistCollection::NameResult::Ignored);

  // Creating c made it active, so b is entered again: only deleting the active list needs a
  // successor.
  session_.Activate(b);
  // Watches both attempts below, so a count of 1 also shows that the refused deletion of the
  // default list signals nothing.
  QSignalSpy deleted(&session_, &PlayerSession::listDeleted);
  EXPECT_FALSE(session_.DeleteList(defaultList));
  ASSERT_TRUE(session_.DeleteList(b));
  EXPECT_EQ(deleted.count(), 1);
  EXPECT_EQ(session_.Model(b), nullptr);
  // With b gone, c moves from index 2 to 1 under the same id.
  EXPECT_EQ(session_.IndexOf(c), 1);
  EXPECT_EQ(session_.ActiveList(), c) << "the next list follows";
  EXPECT_FALSE(fs::exists(player_.System("bee.m3u")));
}

// A list a job fills (an import) has no file until its first save, so that
// a job killed half-way leaves no empty list; its name is taken meanwhile.
TEST_F(PlayerSessionTest, AnUnwrittenListGetsItsFileWithItsFirstSave) {
  const std::string a = player_.AddTrack(kMp3, "a.mp3");
  ASSERT_TRUE(session_.Start());
  ASSERT_EQ(session_.CreateUnwrittenList(Gbk("混音")), PlaylistCollection::NameResult::Done);
  const ListId mix = ListNamed("混音");
  EXPECT_EQ(session_.ActiveList(), mix);
  EXPECT_FALSE(fs::exists(player_.System("混音.m3u")));
  // No file has this name yet, so the clash is found among the open lists and not on the disk.
  EXPECT_EQ(session_.CreateUnwrittenList(Gbk("混音")), PlaylistCollection::NameResult::Exists);
  EXPECT_EQ(session_.CreateUnwrittenList("MIX"), PlaylistCollection::NameResult::Done);
  EXPECT_EQ(session_.CreateUnwrittenList("mix"), PlaylistCollection::NameResult::Exists) << "ASCII case ignored";

  TrackRow row;
  row.path = AnsiPath(a);
  // MIX is the active list by now, so this one is filled and saved by its id without being entered
  // again.
  session_.Model(mix)->AppendRows({row});
  EXPECT_EQ(session_.SaveList(mix).status, PlaylistSaveStatus::kSaved);
  EXPECT_EQ(player_.ReadList("混音.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
}

TEST_F(PlayerSessionTest, AddingCopiesFilesFromElsewhereAndRefusesWhatIsListed) {
  testsupport::TempDir pc;
  fs::copy_file(testing::Fixture(kMp3), pc.Path() / "new.mp3");
  // The same MP3 bytes under another extension, to show that the name decides what counts as
  // music.
  fs::copy_file(testing::Fixture(kMp3), pc.Path() / "new.wav");
  ASSERT_TRUE(session_.Start());
  const ListId id = session_.IdAt(0);
  const std::string source = (pc.Path() / "new.mp3").string();

  const AddFileResult added = session_.AddFile(id, AnsiPath(source), prompts_);
  ASSERT_TRUE(added.Added());
  EXPECT_EQ(added.row, 0);
  EXPECT_EQ(Paths(session_, id), std::vector<std::string>{"T:\\Music\\new.mp3"});
  EXPECT_EQ(testsupport::ReadFileBytes(player_.Music("new.mp3")), testsupport::ReadFileBytes(pc.Path() / "new.mp3"));

  // The source path itself is in no list. What counts is the place its copy would take,
  // T:\Music\new.mp3, and that is listed.
  EXPECT_EQ(session_.AddFile(id, AnsiPath(source), prompts_).status, AddFileStatus::kRefused) << "its copy is listed";
  EXPECT_EQ(session_.AddFile(id, AnsiPath("T:\\MUSIC\\NEW.MP3"), prompts_).status, AddFileStatus::kRefused);
  EXPECT_EQ(session_.AddFile(id, AnsiPath((pc.Path() / "new.wav").string()), prompts_).status, AddFileStatus::kRefused);
  // Still the one copy of the first add: all three refusals came before any copying began.
  EXPECT_EQ(prompts_.started, 1);
}

// A computer file is read by its own path and named on the player by its
// whole file name, made one a FAT player holds in GBK; a file already on the
// player keeps its own path.
TEST_F(PlayerSessionTest, AFileFromElsewhereGetsANameThePlayerHolds) {
  testsupport::TempDir pc;
  fs::create_directories(pc.Path() / testsupport::kHostileFolder);
  ASSERT_TRUE(session_.Start());
  const ListId id = session_.IdAt(0);
  std::vector<std::string> expected;
  for (const testsupport::HostileName& c : testsupport::kHostileNames) {
    SCOPED_TRACE(c.source);
    const fs::path source = pc.Path() / c.source;
    fs::copy_file(testing::Fixture(kMp3), source);
    // Goes by the native path, since a name of this kind need not have a GBK form.
    const AddFileResult added = session_.AddLocalFile(id, source, prompts_);
    ASSERT_TRUE(added.Added()) << static_cast<int>(added.status) << " " << added.copy.error;
    EXPECT_EQ(added.renamed, c.renamed);
    // Collected in the order of adding, which is the row order checked after the loop.
    expected.push_back("T:\\Music\\" + Gbk(c.onPlayer));
    EXPECT_EQ(testsupport::ReadFileBytes(player_.Music(c.onPlayer)), testsupport::ReadFileBytes(source));
  }
  // The same rule by the session's GBK road, for a path that has one.
  fs::copy_file(testing::Fixture(kMp3), pc.Path() / "c:d.mp3");
  // The colon cannot stand in a FAT name, so it becomes an underscore: c:d.mp3 is listed as
  // c_d.mp3.
  ASSERT_TRUE(session_.AddFile(id, AnsiPath((pc.Path() / "c:d.mp3").string()), prompts_).Added());
  expected.push_back("T:\\Music\\c_d.mp3");

  EXPECT_EQ(Paths(session_, id), expected);
  // This looks at the folder itself, so it also shows that no copy left a second file under
  // another name. c_d.mp3 comes from the step just above, the others from the loop.
  EXPECT_EQ(player_.MusicEntries(), (std::vector<std::string>{"01 Joga.mp3", "Royksopp – Eple.mp3", "a_b_.mp3",
                                                              "c_d.mp3", "new_line.mp3"}));
  // This name has a colon too, but the file is on the player already, so nothing is copied and the
  // name is not changed.
  const std::string onPlayer = player_.AddTrack(kMp3, "own:name.mp3");
  const AddFileResult listed = session_.AddLocalFile(id, player_.Native(onPlayer), prompts_);
  ASSERT_TRUE(listed.Added());
  EXPECT_EQ(Paths(session_, id).back(), onPlayer) << "a file on the player is listed as it is";
}

TEST_F(PlayerSessionTest, PullingThePlayerOutDropsEveryListUnsaved) {
  player_.WriteList("two.m3u", {});
  ASSERT_TRUE(session_.Start());
  // An edit that exists only in the model, so that a save during the removal would show in the
  // file.
  session_.Model(session_.IdAt(0))->AppendRow(TrackRow{1, {}, {}, {}, {}, {}, AnsiPath("T:\\Music\\x.mp3")});
  QSignalSpy closed(&session_, &PlayerSession::listsClosed);
  QSignalSpy removed(&session_, &PlayerSession::playerRemoved);

  player_.Unplug();
  // Unplugging only takes the drive away; the session learns of it from this call.
  session_.DeviceChanged(kDbtDeviceRemoveComplete);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(session_.ListCount(), 0);
  EXPECT_FALSE(session_.ListsLoaded());
  EXPECT_EQ(session_.PlayerDrive(), "");
  EXPECT_EQ(player_.ReadList(kDefaultFile), "#EXTM3U\r\n") << "unsaved changes go with the player";

  QSignalSpy connected(&session_, &PlayerSession::playerConnected);
  player_.PlugIn();
  // An arrival finds the player and signals it but loads nothing, hence the separate call to
  // EnsureListsLoaded below.
  session_.DeviceChanged(kDbtDeviceArrival);
  EXPECT_EQ(connected.count(), 1);
  EXPECT_FALSE(session_.ListsLoaded()) << "the lists load when the window next shows";
  EXPECT_TRUE(session_.EnsureListsLoaded());
  EXPECT_EQ(session_.ListCount(), 2);
}

TEST_F(PlayerSessionTest, APlayerWhoseFolderWentAwayCountsAsRemoved) {
  testsupport::TempDir pc;
  fs::copy_file(testing::Fixture(kMp3), pc.Path() / "new.mp3");
  ASSERT_TRUE(session_.Start());
  QSignalSpy removed(&session_, &PlayerSession::playerRemoved);
  const fs::path root = player_.Root();
  fs::remove_all(root);  // no device event tells of this

  // The list and its id are still good at this point, so it is the add itself that finds the
  // player's root missing.
  const AddFileResult result = session_.AddFile(session_.IdAt(0), AnsiPath((pc.Path() / "new.mp3").string()), prompts_);
  EXPECT_EQ(result.status, AddFileStatus::kCopyFailed);
  EXPECT_EQ(result.copy.error, ENODEV);
  // The missing root is noticed before CopyStarted, so no progress is ever shown for this file.
  EXPECT_EQ(prompts_.started, 0);
  // The spy's wait runs the event loop and answers to a signal that arrives meanwhile. The removal
  // is therefore carried out after AddFile has returned, not inside it.
  EXPECT_TRUE(removed.wait(2000));
  EXPECT_EQ(session_.ListCount(), 0);
  EXPECT_FALSE(fs::exists(root)) << "nothing of the vanished player is made again";
  fs::create_directories(root);
}

TEST_F(PlayerSessionTest, ARemovalDuringACopyCancelsItAndClosesTheListsOnceItUnwound) {
  testsupport::TempDir pc;
  // Big enough for several progress steps.
  testsupport::WriteFileBytes(pc.Path() / "big.mp3", std::string(3 << 20, 'x'));
  ASSERT_TRUE(session_.Start());
  const ListId id = session_.IdAt(0);
  QSignalSpy closed(&session_, &PlayerSession::listsClosed);
  // No count of lists can be -1, so any other value proves that the hook ran.
  int listsWhenPulled = -1;
  // Runs inside CopyProgress, with AddFile still on the stack. Dropping the lists here would take
  // away the one being added to, so the session only notes the removal and cancels the copy.
  prompts_.duringCopy = [&] {
    player_.Unplug();
    session_.DeviceChanged(kDbtDeviceRemoveComplete);
    listsWhenPulled = session_.ListCount();
  };

  const AddFileResult result = session_.AddFile(id, AnsiPath((pc.Path() / "big.mp3").string()), prompts_);
  EXPECT_EQ(listsWhenPulled, 1) << "the lists stay while the copy unwinds";
  // The two results tell different things: the copy was cancelled, and by the time the add could
  // go on its list was gone.
  EXPECT_EQ(result.status, AddFileStatus::kListGone);
  EXPECT_EQ(result.copy.status, CopyStatus::kCancelled);
  EXPECT_EQ(closed.count(), 1);
  // Checked without running the event loop: the postponed removal is complete when AddFile
  // returns.
  EXPECT_EQ(session_.ListCount(), 0);
  // The finish is reported for a cancelled copy too, so whatever CopyStarted opened can be closed.
  EXPECT_EQ(prompts_.finished, 1);
  EXPECT_EQ(player_.MusicEntries(), std::vector<std::string>{}) << "nothing of the copy is left behind";
}

}  // namespace
}  // namespace decklist::core
