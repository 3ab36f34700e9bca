// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist collection against a temporary player folder named as drive T.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/testsupport/PathBytes.h"
#include "core/text/AnsiPath.h"
#include "core/playlists/PlayerDrive.h"
#include "core/m3u/M3UFile.h"
#include "core/playlists/PlaylistCollection.h"
#include "platform/testsupport/ScratchVolume.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using decklist::core::AnsiPath;
using decklist::core::DefaultListName;
using decklist::core::FindPlayerDrive;
using decklist::core::Gbk;
using decklist::core::M3uFileInfo;
using decklist::core::PlaylistCollection;
using decklist::core::PlaylistSaveStatus;
namespace fs = std::filesystem;

const std::string kDefaultFile = "我的播放列表.m3u";  // name on disk (UTF-8)

// Runs each test on a temporary folder that stands for drive T. Tests write and check files
// through the native path, past the collection, so a wrong path mapping in the collection shows up
// as a missing or different file.
class PlaylistCollectionTest : public ::testing::Test {
 protected:
  // The playlist folder of "T:" is "T:\System\", so the folder must be there before a test writes
  // a list into it. The collection keeps the drive as text, and the drive table decides which
  // folder that text leads to.
  void SetUp() override {
    fs::create_directory(player_.Path() / "System");
    platform::DriveTable::Instance().Map('T', player_.Path());
    lists_.SetPlayerDrive("T:");
  }
  // The drive table is shared through Instance(), so a mapping would last beyond the test. An
  // empty path takes the letter away again, here while the temporary folder still exists.
  void TearDown() override { platform::DriveTable::Instance().Map('T', {}); }

  fs::path System(const std::string& name) const { return player_.Path() / "System" / name; }
  void WriteList(const std::string& name, const std::string& bytes) const { testsupport::WriteFileBytes(System(name), bytes); }
  // Sorted because directory_iterator gives names in no defined order, while the tests compare
  // whole vectors.
  std::vector<std::string> SystemNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(player_.Path() / "System")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempDir player_;
  PlaylistCollection lists_;
};

TEST_F(PlaylistCollectionTest, TheDefaultListIsMadeAndComesFirstThenFileSystemOrder) {
  // "Mid.M3U" checks that the extension is matched in either case. The text file and the folder
  // created next have no playlist extension and must stay out of the result.
  for (const char* name : {"zeta.m3u", "alpha.m3u", "Mid.M3U"}) WriteList(name, "#EXTM3U\r\n");
  WriteList("notes.txt", "x");
  fs::create_directory(System("folder"));

  EXPECT_EQ(lists_.ListFolder(), AnsiPath("T:\\System\\"));
  // No default list was written above: this call makes the file that the next check reads.
  const auto paths = lists_.PlaylistPaths();
  EXPECT_EQ(testsupport::ReadFileBytes(System(kDefaultFile)), "#EXTM3U\r\n");

  std::vector<std::string> expected = {"T:\\System\\" + DefaultListName() + ".m3u"};
  // The expected order comes from walking the folder itself, since a fixed order would hold on
  // some file systems and not on others.
  for (const auto& e : fs::directory_iterator(player_.Path() / "System")) {  // the file system's own order
    const std::string name = e.path().filename();
    if (name == "zeta.m3u" || name == "alpha.m3u" || name == "Mid.M3U") expected.push_back("T:\\System\\" + name);
  }
  EXPECT_EQ(decklist::core::testing::PathBytes(paths), expected);
}

TEST_F(PlaylistCollectionTest, ADefaultListStoredInCapitalsOpensOnce) {
  // The name differs from the default list's file name only in the case of its extension. Where
  // the file system tells case apart, a plain lookup of the ".m3u" name would miss it and a second
  // default list would be made.
  WriteList("我的播放列表.M3U", "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  WriteList("b.m3u", "#EXTM3U\r\n");
  const auto paths = lists_.PlaylistPaths();
  // The path comes back with the extension as it is stored, ".M3U", not with the default spelling.
  EXPECT_EQ(decklist::core::testing::PathBytes(paths), (std::vector<std::string>{"T:\\System\\" + Gbk("我的播放列表.M3U"), "T:\\System\\b.m3u"}));
  EXPECT_EQ(SystemNames(), (std::vector<std::string>{"b.m3u", "我的播放列表.M3U"})) << "no second default list";
}

TEST_F(PlaylistCollectionTest, OpeningRebasesStoredPathsAndMarksUnreadableFiles) {
  // One entry has no drive and the other names drive G; both must come out on T, where the player
  // is now.
  WriteList("road.m3u", "#EXTM3U\r\n\\Music\\a.mp3\r\nG:\\Music\\b.ogg\r\n");
  // A folder can't be read as a file whoever runs the test, whereas removed read permissions would
  // not stop a privileged user.
  fs::create_directory(System("broken.m3u"));  // listed by the folder walk, but can't be read

  const auto road = lists_.Open(AnsiPath("T:\\System\\road.m3u"));
  EXPECT_EQ(decklist::core::testing::PathBytes(road.trackPaths), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\b.ogg"}));
  EXPECT_EQ(road.info.Name, "road");
  EXPECT_FALSE(road.info.ReadFailed);
  const auto broken = lists_.Open(AnsiPath("T:\\System\\broken.m3u"));
  EXPECT_TRUE(broken.trackPaths.empty());
  EXPECT_TRUE(broken.info.ReadFailed);
}

TEST_F(PlaylistCollectionTest, AnUnreadListIsNotSavedUntilItHoldsTracks) {
  fs::create_directory(System("broken.m3u"));
  M3uFileInfo broken = lists_.Open(AnsiPath("T:\\System\\broken.m3u")).info;
  // The record is marked ReadFailed and there are no rows, so a save could only replace contents
  // nobody has seen with an empty list.
  EXPECT_EQ(lists_.Save(broken, {}).status, PlaylistSaveStatus::kKeptUnread);
  EXPECT_TRUE(fs::is_directory(System("broken.m3u")));

  // The folder has to go first, because it occupies the name the save is about to write.
  fs::remove(System("broken.m3u"));
  EXPECT_EQ(lists_.Save(broken, {AnsiPath("T:\\Music\\a.mp3")}).status, PlaylistSaveStatus::kSaved);
  EXPECT_EQ(testsupport::ReadFileBytes(System("broken.m3u")), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  // Save takes the record by reference, and the successful save above ended its unread state. The
  // same empty rows that were held back before are now written, as a file with just the header.
  EXPECT_EQ(lists_.Save(broken, {}).status, PlaylistSaveStatus::kSaved) << "read or written once, it saves as usual";
  EXPECT_EQ(testsupport::ReadFileBytes(System("broken.m3u")), "#EXTM3U\r\n");
}

// Files no player writes: too large, or a line longer than any path. They
// show as empty lists and are never written over.
TEST_F(PlaylistCollectionTest, AFileBeyondThePlaylistBoundsIsRefusedAndNeverWritten) {
  // The entry is 11 bytes over the limit: 7 for "\Music\" and 4 for ".mp3" around a run of letters
  // that fills the limit alone.
  const std::string longLine = "#EXTM3U\r\n\\Music\\" + std::string(decklist::core::kMaxM3uLineBytes, 'a') + ".mp3\r\n";
  WriteList("long.m3u", longLine);
  WriteList("huge.m3u", "#EXTM3U\r\n");
  // One byte over the limit. The header in front is valid, so it is the size that gets this file
  // refused.
  fs::resize_file(System("huge.m3u"), decklist::core::kMaxM3uFileBytes + 1);  // sparse: costs no disk
  for (const char* name : {"long.m3u", "huge.m3u"}) {
    SCOPED_TRACE(name);
    const auto sizeBefore = fs::file_size(System(name));
    auto list = lists_.Open(AnsiPath(std::string("T:\\System\\") + name));
    EXPECT_TRUE(list.trackPaths.empty());
    EXPECT_TRUE(list.info.Refused);
    // Rows are passed on purpose: they would let an unread list be saved, but a refused one stays
    // unwritten even then.
    EXPECT_EQ(lists_.Save(list.info, {AnsiPath("T:\\Music\\a.mp3")}).status, PlaylistSaveStatus::kKeptUnread);
    EXPECT_EQ(fs::file_size(System(name)), sizeBefore);
  }
  // The size check in the loop would miss a rewrite of equal length, so the small file is also
  // compared byte for byte.
  EXPECT_EQ(testsupport::ReadFileBytes(System("long.m3u")), longLine);
}

TEST_F(PlaylistCollectionTest, AReadOnlyListIsAFailedSaveThatLeavesTheFile) {
  WriteList("kept.m3u", "#EXTM3U\r\n\\Music\\old.mp3\r\n");
  // Leaves the read bits alone, so the list still opens normally and it is the save that fails.
  fs::permissions(System("kept.m3u"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  M3uFileInfo kept = lists_.Open(AnsiPath("T:\\System\\kept.m3u")).info;
  const auto result = lists_.Save(kept, {AnsiPath("T:\\Music\\new.mp3")});
  EXPECT_EQ(result.status, PlaylistSaveStatus::kFailed);
  // The cause must be the specific one; Other is what the result holds by default.
  EXPECT_EQ(result.cause, platform::WriteFailure::ReadOnly);
  EXPECT_EQ(testsupport::ReadFileBytes(System("kept.m3u")), "#EXTM3U\r\n\\Music\\old.mp3\r\n");
}

// A failed save tells the cause a user can act on, and leaves the file and
// its folder as they were.
TEST_F(PlaylistCollectionTest, AFailedSaveSaysWhy) {
  using platform::WriteFailure;
  const std::string old = "#EXTM3U\r\n\\Music\\old.mp3\r\n";
  std::string whyNot;
  // Mounting a volume may not be possible on the machine running the tests; the test is then
  // skipped with the reason rather than failed.
  const auto volume = platformtest::ScratchVolume::Mount(256 * 1024, whyNot);
  if (!volume) GTEST_SKIP() << whyNot;
  fs::create_directory(volume->Path() / "System");
  testsupport::WriteFileBytes(volume->Path() / "System" / "full.m3u", old);
  // The collection still holds just "T:", so remapping the letter moves it to the small volume
  // without another SetPlayerDrive.
  platform::DriveTable::Instance().Map('T', volume->Path());
  // Opened before the volume is filled, so the record comes from a good read and the save fails
  // for lack of space alone.
  M3uFileInfo full = lists_.Open(AnsiPath("T:\\System\\full.m3u")).info;
  volume->Fill();
  // Each row is stored as 34 bytes and a line end, 36 in all, so 20,000 rows need about 720,000
  // bytes. The volume has 262,144 and could not hold them even when empty.
  const auto noSpace = lists_.Save(full, std::vector<AnsiPath>(20'000, AnsiPath("T:\\Music\\a long name for a track.mp3")));
  EXPECT_EQ(noSpace.status, PlaylistSaveStatus::kFailed);
  EXPECT_EQ(noSpace.cause, WriteFailure::NoSpace);
  // The old list must survive whole: a save that emptied the file before finding out there is no
  // room would lose it.
  EXPECT_EQ(testsupport::ReadFileBytes(volume->Path() / "System" / "full.m3u"), old);

  // With the whole folder removed, the cause has to change from NoSpace to Gone, though the record
  // and the collection are the same.
  fs::remove_all(volume->Path() / "System");
  const auto gone = lists_.Save(full, {AnsiPath("T:\\Music\\a.mp3")});
  EXPECT_EQ(gone.status, PlaylistSaveStatus::kFailed);
  EXPECT_EQ(gone.cause, WriteFailure::Gone);
}

TEST_F(PlaylistCollectionTest, SaveWritesListIntoItsOwnFileOnly) {
  WriteList("one.m3u", "#EXTM3U\r\n\\Music\\old.mp3\r\n");
  WriteList("two.m3u", "#EXTM3U\r\n\\Music\\keep.mp3\r\n");
  M3uFileInfo one = lists_.Open(AnsiPath("T:\\System\\one.m3u")).info;
  // The second list is opened after the first and its record dropped. A save that went to the list
  // opened last, rather than to the one in its record, would fail the checks below.
  lists_.Open(AnsiPath("T:\\System\\two.m3u"));
  EXPECT_EQ(lists_.Save(one, {AnsiPath("T:\\Music\\z.mp3"), AnsiPath("T:\\Other\\a.ogg")}).status, PlaylistSaveStatus::kSaved);
  EXPECT_EQ(testsupport::ReadFileBytes(System("one.m3u")), "#EXTM3U\r\n\\Music\\z.mp3\r\n\\Other\\a.ogg\r\n");
  EXPECT_EQ(testsupport::ReadFileBytes(System("two.m3u")), "#EXTM3U\r\n\\Music\\keep.mp3\r\n");

  fs::remove(System("one.m3u"));
  // A folder under the list's name can't be replaced by a file, so this is kFailed and not a kept
  // or changed list.
  fs::create_directory(System("one.m3u"));  // the file system refuses the save
  EXPECT_EQ(lists_.Save(one, {AnsiPath("T:\\Music\\z.mp3")}).status, PlaylistSaveStatus::kFailed);
}

// Another writer's save since the list was read is never written over,
// however little it changed; a save after it was read again goes through.
TEST_F(PlaylistCollectionTest, AListFileChangedSinceItWasReadIsNotWrittenOver) {
  const std::string theirs = "#EXTM3U\r\n\\Music\\theirs.mp3\r\n";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
  };
  const Case cases[] = {
      {"rewritten", [&](const fs::path& file) { testsupport::WriteFileBytes(file, theirs); }},
      {"replaced by a new file", [&](const fs::path& file) {
         // The suffix is added to a temporary copy of the path, so `file` itself keeps its name.
         // The rename then puts a different file under the old name, rather than new bytes into
         // the same file.
         testsupport::WriteFileBytes(fs::path(file) += ".new", theirs);
         fs::rename(fs::path(file) += ".new", file);
       }},
      {"same size, later time", [&](const fs::path& file) {
         const std::string same = testsupport::ReadFileBytes(file);
         testsupport::WriteFileBytes(file, same);
         // Contents and size are the same as before, so the time is all that can give this change
         // away. It is set 5 seconds ahead because two writes in quick succession may carry the
         // same time.
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a newly written file and a newly read record, so none depends on what
    // the one before left behind.
    WriteList("mine.m3u", "#EXTM3U\r\n\\Music\\old.mp3\r\n");
    M3uFileInfo mine = lists_.Open(AnsiPath("T:\\System\\mine.m3u")).info;
    // The list's own save has to bring its record up to date. Otherwise the next save would take
    // that write for another program's, and the cases below would pass for the wrong reason.
    ASSERT_EQ(lists_.Save(mine, {AnsiPath("T:\\Music\\first.mp3")}).status, PlaylistSaveStatus::kSaved) << c.what;
    c.change(System("mine.m3u"));
    // Taken after the other writer's change, so the later comparison proves that their contents
    // survived, not the old ones.
    const std::string before = testsupport::ReadFileBytes(System("mine.m3u"));
    const decklist::core::PlaylistSaveResult refused = lists_.Save(mine, {AnsiPath("T:\\Music\\mine.mp3")});
    EXPECT_EQ(refused.status, PlaylistSaveStatus::kChanged) << c.what;
    EXPECT_TRUE(refused.Failed()) << c.what;
    EXPECT_EQ(testsupport::ReadFileBytes(System("mine.m3u")), before) << c.what;
    // Reading again replaces the record with one for the file as it is now, which is what lets the
    // same rows be saved.
    mine = lists_.Open(AnsiPath("T:\\System\\mine.m3u")).info;
    EXPECT_EQ(lists_.Save(mine, {AnsiPath("T:\\Music\\mine.mp3")}).status, PlaylistSaveStatus::kSaved) << c.what;
  }

  // A list whose file its first save writes: a file made there meanwhile is kept.
  AnsiPath path;
  ASSERT_EQ(lists_.Reserve("new", path), PlaylistCollection::NameResult::Done);
  // Reserve wrote nothing and this record was made from the path alone, so it stands for a list
  // with no file yet. The file written next therefore counts as somebody else's.
  M3uFileInfo reserved = decklist::core::MakeFileInfo(path);
  WriteList("new.m3u", theirs);
  EXPECT_EQ(lists_.Save(reserved, {AnsiPath("T:\\Music\\mine.mp3")}).status, PlaylistSaveStatus::kChanged);
  EXPECT_EQ(testsupport::ReadFileBytes(System("new.m3u")), theirs);
}

TEST_F(PlaylistCollectionTest, CreateRefusesBadAndTakenNames) {
  WriteList("Road.m3u", "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  AnsiPath created;
  // One name for each kind of refusal: empty, a separator, a way out of the folder, a device name
  // and a trailing dot.
  for (const std::string bad : {"", "a/b", "..\\..\\x", "CON", "x."}) {
    EXPECT_EQ(lists_.Create(bad, created), PlaylistCollection::NameResult::Ignored) << bad;
  }
  // "Road.m3u" takes the name "road" too. A test folder on a file system that tells case apart
  // would accept both, so the collection has to compare the names itself.
  EXPECT_EQ(lists_.Create("road", created), PlaylistCollection::NameResult::Exists) << "names ignore case on the player";
  EXPECT_EQ(testsupport::ReadFileBytes(System("Road.m3u")), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  // Neither the bad names nor the taken one may leave a file behind.
  EXPECT_EQ(SystemNames(), std::vector<std::string>{"Road.m3u"});

  ASSERT_EQ(lists_.Create(Gbk("新列表"), created), PlaylistCollection::NameResult::Done);
  // The returned path is GBK text, while the file checked next has the UTF-8 form of the same name
  // on disk.
  EXPECT_EQ(created, AnsiPath("T:\\System\\" + Gbk("新列表") + ".m3u"));
  EXPECT_EQ(testsupport::ReadFileBytes(System("新列表.m3u")), "#EXTM3U\r\n");
}

TEST_F(PlaylistCollectionTest, RenameChangesRecordAndFileOrNothing) {
  WriteList(kDefaultFile, "#EXTM3U\r\n");
  WriteList("a.m3u", "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  WriteList("b.m3u", "#EXTM3U\r\n");
  M3uFileInfo defaultList = lists_.Open(lists_.DefaultListPath()).info;
  M3uFileInfo a = lists_.Open(AnsiPath("T:\\System\\a.m3u")).info;
  using R = PlaylistCollection::NameResult;

  EXPECT_EQ(lists_.Rename(defaultList, "x"), R::Ignored) << "the default list keeps its name";
  // The exact same name is Ignored, but "A" below is Exists: the taken-name check ignores case and
  // meets the list's own file.
  EXPECT_EQ(lists_.Rename(a, "a"), R::Ignored);
  EXPECT_EQ(lists_.Rename(a, "bad|name"), R::Ignored);
  EXPECT_EQ(lists_.Rename(a, "B"), R::Exists);
  EXPECT_EQ(lists_.Rename(a, "A"), R::Exists) << "a change of case alone finds the old file";

  ASSERT_EQ(lists_.Rename(a, "c"), R::Done);
  EXPECT_EQ(a.Name, "c");
  EXPECT_EQ(a.FileName, "c.m3u");
  EXPECT_EQ(a.FullPath, AnsiPath("T:\\System\\c.m3u"));
  EXPECT_EQ(testsupport::ReadFileBytes(System("c.m3u")), "#EXTM3U\r\n\\Music\\a.mp3\r\n");

  fs::remove(System("c.m3u"));  // the file went away: the rename is refused
  EXPECT_EQ(lists_.Rename(a, "d"), R::Failed);
  // The record may change only once the file has been renamed. After a refused rename it must
  // still say "c", or the next save would go to a name the list never got.
  EXPECT_EQ(a.Name, "c");
  EXPECT_EQ(a.FullPath, AnsiPath("T:\\System\\c.m3u"));
  EXPECT_FALSE(fs::exists(System("d.m3u")));
}

TEST_F(PlaylistCollectionTest, DeleteRemovesFileAndRecordButNotTheDefault) {
  // PlaylistPaths makes the default file and puts it first, so front() is a list that exists on
  // disk.
  const M3uFileInfo defaultList = lists_.Open(lists_.PlaylistPaths().front()).info;
  AnsiPath created;
  ASSERT_EQ(lists_.Create("gone", created), PlaylistCollection::NameResult::Done);
  const M3uFileInfo gone = lists_.Open(created).info;
  EXPECT_FALSE(lists_.Delete(defaultList));
  EXPECT_TRUE(fs::exists(System(kDefaultFile)));
  // True says that this was not the default list; whether the file really went is checked
  // separately below.
  EXPECT_TRUE(lists_.Delete(gone));
  EXPECT_FALSE(fs::exists(System("gone.m3u")));
}

TEST_F(PlaylistCollectionTest, ThePlayerIsTheFirstDriveWithASystemFolder) {
  // S gets no "System" folder and U does; T has one from SetUp. S comes before T by letter and
  // must still be passed over.
  testsupport::TempDir stick, second;
  fs::create_directory(second.Path() / "System");
  platform::DriveTable::Instance().Map('S', stick.Path());
  platform::DriveTable::Instance().Map('U', second.Path());
  EXPECT_EQ(FindPlayerDrive(), "T:");
  platform::DriveTable::Instance().Map('T', {});
  EXPECT_EQ(FindPlayerDrive(), "U:");
  // S is still mapped here, so an empty answer means that a drive without the folder is no player,
  // not that there are no drives.
  platform::DriveTable::Instance().Map('U', {});
  EXPECT_EQ(FindPlayerDrive(), "");
  // TearDown unmaps T alone, so S has to be removed here or it would stay in the shared table for
  // later tests.
  platform::DriveTable::Instance().Map('S', {});
}

}  // namespace
