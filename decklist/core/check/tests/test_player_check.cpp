// SPDX-License-Identifier: GPL-3.0-or-later
// The player check on a temporary player mapped as drive T:: rows naming no
// file, music in no list (sub-folders, names in any case), the sizes, and
// the walks it refuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "core/check/MusicFolderWalk.h"
#include "core/check/PlayerCheck.h"
#include "platform/DriveTable.h"
#include "platform/TemporaryFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "testsupport/WithoutAccessOverride.h"
#include "core/CoreNamespace.h"

namespace decklist::core::check {

// Runs CheckPlayer on real files in a temporary folder and compares the outcome with what each
// test laid out. The fixture maps the drive, File makes the files, and Check passes the lists on
// with the music folder and the root. Result and Failure then unwrap the variant and record a test
// failure when it holds the other kind. This printer sits in the namespace of MissingRow because
// GoogleTest finds it by argument type; it shows index and path when two vectors differ.
void PrintTo(const MissingRow& row, std::ostream* os) { *os << "{" << row.index << ", \"" << row.path.Bytes() << "\"}"; }

}  // namespace decklist::core::check

namespace {

namespace fs = std::filesystem;
using decklist::core::AnsiPath;
using decklist::core::check::CheckFailed;
using decklist::core::check::CheckFailure;
using decklist::core::check::CheckOutcome;
using decklist::core::check::CheckResult;
using decklist::core::check::ListRows;
using decklist::core::check::MissingRow;

class PlayerCheckTest : public ::testing::Test {
 protected:
  // The drive table is one shared instance, so the mapping made here outlasts the fixture unless
  // TearDown replaces it with an empty path.
  void SetUp() override { platform::DriveTable::Instance().Map('T', root()); }
  void TearDown() override { platform::DriveTable::Instance().Map('T', {}); }

  // The player is a sub-folder of the temporary folder, which leaves room beside it for files that
  // are off the player.
  fs::path root() const { return dir_.Path() / "player"; }
  fs::path music() const { return root() / "Music"; }

  // Takes a path relative to the player's root and makes the folders above it, so a test need not
  // create Music first. The size is what the capacity and unlisted checks later compare.
  void File(const fs::path& relative, std::size_t size) {
    const fs::path path = root() / relative;
    fs::create_directories(path.parent_path());
    testsupport::WriteFileBytes(path, std::string(size, 'x'));
  }

  CheckOutcome Check(const std::vector<ListRows>& lists, std::stop_token stop = {}) const {
    // CheckPlayer measures the root before anything else, so the root must exist. The music folder
    // is not created here, which lets a test run without one.
    fs::create_directories(root());
    return decklist::core::check::CheckPlayer(music(), root(), lists, stop);
  }

  static CheckResult Result(CheckOutcome outcome) {
    if (const auto* failed = std::get_if<CheckFailed>(&outcome)) {
      // The fatal ASSERT macros need a function returning void, so this records a failure and
      // returns an empty result instead.
      ADD_FAILURE() << "check failed: " << static_cast<int>(failed->failure) << " at " << failed->path;
      return {};
    }
    return std::get<CheckResult>(std::move(outcome));
  }

  static CheckFailed Failure(CheckOutcome outcome) {
    if (!std::holds_alternative<CheckFailed>(outcome)) {
      ADD_FAILURE() << "check succeeded";
      return {};
    }
    return std::get<CheckFailed>(outcome);
  }

  testsupport::TempDir dir_;
};

// The first list mixes rows that name a file, a folder or nothing; the second names e.wma in four
// spellings. Only c.ogg and d.WAV are left for no list to name.
TEST_F(PlayerCheckTest, FindsMissingRowsAndUnlistedMusicComparingNamesAsFat) {
  File("Music/a.mp3", 10);
  File("Music/Sub/B.MP3", 20);
  File("Music/Sub/Deeper/c.ogg", 30);
  File("Music/d.WAV", 40);
  File("Music/notes.txt", 5);
  File("Music/e.wma", 50);
  File("Music/月亮.mp3", 60);
  File("Other/x.mp3", 70);
  const std::vector<ListRows> lists = {
      {"first",
       {
           AnsiPath("T:\\Music\\a.mp3"),
           AnsiPath("t:\\MUSIC\\sub\\b.mp3"),  // another case of the same names
           AnsiPath("T:\\Music\\gone.mp3"),
           AnsiPath("T:\\Music\\\xD4\xC2\xC1\xC1.mp3"),  // 月亮 in GBK
           AnsiPath("T:\\Music\\Sub"),                  // a folder is no track, but it is there
           AnsiPath("T:\\Other\\x.mp3"),                // outside the music folder
           AnsiPath("T:\\Other\\y.mp3"),
           AnsiPath("Q:\\Music\\a.mp3"),                // a drive the table does not know
           AnsiPath("T:\\Music\\a.mp3"),                // twice in a list
       }},
      {"second",
       {AnsiPath("T:\\Music\\.\\e.wma"), AnsiPath("T:\\Music\\Sub\\Deeper\\..\\..\\E.WMA"), AnsiPath("T:\\\\Music\\\\e.wma"),
        AnsiPath((music() / "e.wma").string())}},  // a path off the drives
      {"empty", {}},
  };
  const CheckResult result = Result(Check(lists));

  ASSERT_EQ(result.lists.size(), 3u);
  EXPECT_EQ(result.lists[0].name, "first");
  // Indexes are positions in the list as given: the rows before and between the missing ones still
  // count, and the repeated a.mp3 at 8 is found both times.
  EXPECT_EQ(result.lists[0].missing, (std::vector<MissingRow>{{2, AnsiPath("T:\\Music\\gone.mp3")},
                                                              {6, AnsiPath("T:\\Other\\y.mp3")},
                                                              {7, AnsiPath("Q:\\Music\\a.mp3")}}));
  // The parts "." and "..", doubled separators and a plain native path must all resolve to the one
  // e.wma.
  EXPECT_TRUE(result.lists[1].missing.empty());
  EXPECT_TRUE(result.lists[2].missing.empty());

  ASSERT_EQ(result.unlisted.size(), 2u);
  // Sub comes before d.WAV because paths are ordered by byte value, where a capital S precedes a
  // small d.
  EXPECT_EQ(result.unlisted[0].path, music() / "Sub/Deeper/c.ogg");
  EXPECT_EQ(result.unlisted[0].size, 30u);
  EXPECT_EQ(result.unlisted[1].path, music() / "d.WAV");
  EXPECT_EQ(result.unlisted[1].size, 40u);

  // 10 + 20 + 30 + 40 + 50 + 60 = 210; listed and unlisted music count alike.
  EXPECT_EQ(result.capacity.musicBytes, 210u);  // the music files: notes.txt and Other/ are not counted
  EXPECT_GT(result.capacity.totalBytes, 0u);
  EXPECT_LE(result.capacity.freeBytes, result.capacity.totalBytes);
  EXPECT_TRUE(decklist::core::check::HasProblems(result));
}

TEST_F(PlayerCheckTest, APlayerInOrderHasNoProblems) {
  File("Music/a.mp3", 1);
  File("Music/Sub/b.ogg", 1);
  const CheckResult result = Result(Check({{"list", {AnsiPath("T:\\Music\\A.MP3")}}, {"other", {AnsiPath("T:\\Music\\Sub\\b.ogg")}}}));
  EXPECT_FALSE(decklist::core::check::HasProblems(result));
  // Without the second list b.ogg is in no list, and that alone is a problem.
  EXPECT_TRUE(decklist::core::check::HasProblems(Result(Check({{"list", {AnsiPath("T:\\Music\\A.MP3")}}}))));
}

// A converted track being tagged under its temporary name ends with ".mp3"
// but is no music of the player's yet.
TEST_F(PlayerCheckTest, AConversionsTemporaryIsNoUnlistedMusic) {
  File("Music/.~cvab12cd34x.mp3", 6);  // not a name the program gives
  fs::path held;
  // The descriptor stays open across the check, so the file belongs to a conversion at work when
  // CheckPlayer clears leftover temporaries.
  const int heldFd = platform::CreateLockedTemporary(music(), platform::TemporaryKind::Conversion, O_WRONLY, 0644,
                                                     held, "mp3");
  ASSERT_GE(heldFd, 0);
  const CheckResult result = Result(Check({}));
  ::close(heldFd);
  EXPECT_TRUE(fs::exists(held)) << "a conversion still at work keeps its file";
  // Both files end in .mp3, but only the one that merely resembles a temporary is reported.
  ASSERT_EQ(result.unlisted.size(), 1u);
  EXPECT_EQ(result.unlisted[0].path, music() / ".~cvab12cd34x.mp3");
}

// Check creates the root but no Music folder. CheckPlayer must still finish and judge the row, not
// fail.
TEST_F(PlayerCheckTest, WithoutAMusicFolderEveryRowIsMissing) {
  const CheckResult result = Result(Check({{"list", {AnsiPath("T:\\Music\\a.mp3")}}}));
  EXPECT_EQ(result.lists[0].missing, (std::vector<MissingRow>{{0, AnsiPath("T:\\Music\\a.mp3")}}));
  EXPECT_TRUE(result.unlisted.empty());
  EXPECT_EQ(result.capacity.musicBytes, 0u);
}

TEST_F(PlayerCheckTest, ALinkNamesItsFileButIsNoMusicOfThePlayersOwn) {
  File("Music/a.mp3", 3);
  File("Outside/b.mp3", 4);
  fs::create_directories(music());
  // A walk that followed this link would enter the music folder again and again.
  fs::create_directory_symlink(music(), music() / "loop");
  fs::create_directory_symlink(root() / "Outside", music() / "outside");
  fs::create_symlink(root() / "Outside/b.mp3", music() / "linked.mp3");
  const CheckResult result =
      Result(Check({{"list", {AnsiPath("T:\\Music\\a.mp3"), AnsiPath("T:\\Music\\linked.mp3"), AnsiPath("T:\\Music\\outside\\b.mp3")}}}));
  // The walk does not enter "outside", so the index has no entry for the row behind it;
  // PresenceOfRow finds that file by looking at the path itself.
  EXPECT_TRUE(result.lists[0].missing.empty()) << "rows through links name their files";
  EXPECT_TRUE(result.unlisted.empty()) << "a link is never offered as music in no list";
  // Only a.mp3 counts; the 4 bytes behind the links are not the music folder's own.
  EXPECT_EQ(result.capacity.musicBytes, 3u);
}

TEST_F(PlayerCheckTest, WhatAListsFileNamesWithoutARowCountsAsListed) {
  File("Music/a.mp3", 1);
  File("Music/tone.wav", 2);
  File("Music/big.mp3", 3);
  ListRows list{"list", {AnsiPath("T:\\Music\\a.mp3")}};
  list.alsoNamed = {AnsiPath("T:\\Music\\TONE.WAV"), AnsiPath("T:\\Music\\gone.wav")};  // no row: never missing
  ListRows skimmed{"too large", {}};
  skimmed.alsoNamed = {AnsiPath("T:\\Music\\big.mp3")};
  // The second list has no rows at all, yet its alsoNamed entry must mark big.mp3 as listed.
  const CheckResult result = Result(Check({list, skimmed}));
  EXPECT_TRUE(result.lists[0].missing.empty());
  EXPECT_TRUE(result.unlisted.empty());
  EXPECT_FALSE(decklist::core::check::HasProblems(result));
}

TEST_F(PlayerCheckTest, AListWhoseFileCannotBeReadLeavesNoMusicInNoList) {
  File("Music/a.mp3", 1);
  File("Music/b.mp3", 1);
  ListRows unread{"unread", {}};
  unread.namesUnknown = true;
  ListRows notSkimmed{"not skimmed", {}};
  notSkimmed.unread = true;
  notSkimmed.unreadFile = AnsiPath("T:\\System\\x.m3u");
  // Both flags must end in the same result, since CheckPlayer folds unread into namesUnknown.
  for (const ListRows& list : {unread, notSkimmed}) {
    const CheckResult result = Result(Check({{"list", {AnsiPath("T:\\Music\\a.mp3"), AnsiPath("T:\\Music\\gone.mp3")}}, list}));
    // The first list does not name b.mp3, but the other list might, so it must not be reported.
    EXPECT_TRUE(result.unlisted.empty()) << list.name;
    EXPECT_FALSE(result.UnlistedJudged()) << list.name;
    EXPECT_TRUE(result.lists[1].namesUnknown) << list.name;
    EXPECT_EQ(result.lists[0].missing.size(), 1u) << "rows are still judged";
    EXPECT_TRUE(decklist::core::check::HasProblems(result));
  }
}

TEST_F(PlayerCheckTest, ARowThatCannotBeLookedAtIsNotMissing) {
  File("Music/a.mp3", 1);
  File("Music/Locked/b.mp3", 2);
  File("Music/Locked/c.mp3", 3);
  fs::create_directories(root() / "Other");
  fs::create_symlink("loop2", root() / "Other/loop");  // a loop: stat fails with ELOOP
  fs::create_symlink("loop", root() / "Other/loop2");
  fs::permissions(music() / "Locked", fs::perms::none);
  // A process that may override file permissions, such as one run by root, could read the locked
  // folder whatever its mode.
  const testsupport::WithoutAccessOverride asUser;
  const CheckResult result = Result(Check({{"list",
                                            {AnsiPath("T:\\Music\\a.mp3"), AnsiPath("T:\\Music\\Locked\\b.mp3"),
                                             AnsiPath("T:\\Other\\loop\\x.mp3"), AnsiPath("T:\\Music\\gone.mp3")}}}));
  // The mode is put back because an ordinary user cannot empty a folder without permissions.
  fs::permissions(music() / "Locked", fs::perms::owner_all);
  // Rows 1 and 2 lie behind a locked folder and a link loop, so whether they exist is unknown;
  // only row 3 is known to name nothing.
  EXPECT_EQ(result.lists[0].missing, (std::vector<MissingRow>{{3, AnsiPath("T:\\Music\\gone.mp3")}}));
  EXPECT_EQ(result.unsearched, std::vector<fs::path>{music() / "Locked"});
  EXPECT_TRUE(result.unlisted.empty()) << "c.mp3 could not be seen";
  EXPECT_EQ(result.capacity.musicBytes, 1u);
}

TEST_F(PlayerCheckTest, OnlyARowThatNamesNothingIsMissing) {
  fs::create_directories(music() / "dir.mp3");
  // Opening this pipe to read would wait for a writer, and reading /dev/zero would never end, so
  // presence has to be judged without reading content.
  ASSERT_EQ(::mkfifo((music() / "pipe.mp3").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", music() / "zero.mp3");
  fs::create_symlink("loop.mp3", music() / "loop.mp3");  // leads nowhere, as a dangling link
  fs::create_symlink("gone.mp3", music() / "dangling.mp3");
  const CheckResult result = Result(Check({{"list",
                                            {AnsiPath("T:\\Music\\dir.mp3"), AnsiPath("T:\\Music\\pipe.mp3"), AnsiPath("T:\\Music\\zero.mp3"),
                                             AnsiPath("T:\\Music\\loop.mp3"), AnsiPath("T:\\Music\\dangling.mp3")}}}));
  // Here the row's last name is itself the loop and counts as missing, unlike a loop in a folder
  // on the way to the file.
  EXPECT_EQ(result.lists[0].missing,
            (std::vector<MissingRow>{{3, AnsiPath("T:\\Music\\loop.mp3")}, {4, AnsiPath("T:\\Music\\dangling.mp3")}}));
}

TEST_F(PlayerCheckTest, AMusicFolderThatLeadsOffThePlayerIsRefused) {
  fs::create_directories(dir_.Path() / "Elsewhere");
  testsupport::WriteFileBytes(dir_.Path() / "Elsewhere/a.mp3", "x");
  fs::create_directories(root());
  fs::create_directory_symlink(dir_.Path() / "Elsewhere", music());
  const CheckFailed failed = Failure(Check({}));
  EXPECT_EQ(failed.failure, CheckFailure::MusicFolderOffPlayer);
  // The failure carries the music folder as it was passed in, not the place the link leads to.
  EXPECT_EQ(failed.path, music());

  // This removes the link itself; the folder it points to stays.
  fs::remove(music());
  File("Inside/a.mp3", 1);
  fs::create_directory_symlink(root() / "Inside", music());  // a link that stays on the player
  EXPECT_EQ(Result(Check({})).unlisted.size(), 1u);
}

TEST_F(PlayerCheckTest, RefusesWhatItCannotJudge) {
  std::stop_source stop;
  stop.request_stop();
  // Even when the walk has nothing to search, the stop check at the end of CheckPlayer turns the
  // outcome into Canceled.
  EXPECT_EQ(Failure(Check({}, stop.get_token())).failure, CheckFailure::Canceled);

  // Called directly because Check would create the player's root, and this case needs a root that
  // is absent.
  const auto noDrive = decklist::core::check::CheckPlayer(music(), dir_.Path() / "absent", {});
  EXPECT_EQ(Failure(noDrive).failure, CheckFailure::DriveUnreadable);

  fs::path deep = music();
  // The loop runs once more than kMaxFolderDepth, giving the shallowest tree that is too deep.
  for (int depth = 0; depth <= decklist::core::check::kMaxFolderDepth; ++depth) deep /= "d";
  fs::create_directories(deep);
  const CheckFailed tooDeep = Failure(Check({}));
  EXPECT_EQ(tooDeep.failure, CheckFailure::MusicFolderUnreadable);
  EXPECT_EQ(tooDeep.systemError, ELOOP);
  // The name Music must be free before a plain file can take it.
  fs::remove_all(music());

  File("Music", 1);  // a file where the folder belongs
  const CheckFailed notFolder = Failure(Check({}));
  EXPECT_EQ(notFolder.failure, CheckFailure::MusicFolderUnreadable);
  EXPECT_EQ(notFolder.path, music());
  EXPECT_EQ(notFolder.systemError, ENOTDIR);
}

}  // namespace
