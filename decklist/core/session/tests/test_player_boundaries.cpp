// SPDX-License-Identifier: GPL-3.0-or-later
// Writes stay on the player: a vanished player is not rebuilt by a copy,
// links that lead off the player are not written through, and ".." in a
// playlist's path never climbs above the player's root.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/copy/TrackCopier.h"
#include "core/lyrics/LyricsSession.h"
#include "core/playlists/PlaylistCollection.h"
#include "core/session/PlayerSession.h"
#include "core/tags/TagLibrarySession.h"
#include "core/testsupport/TempPlayer.h"
#include "testsupport/FileBytes.h"
#include "platform/DriveTable.h"
#include "testsupport/TempDir.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Calls the copier, the playlist collection, the tag session, the lyrics session and the player
// session on a temporary player, then looks at the file system to see what was touched. Code under
// test gets drive-letter paths such as T:\Music\song.mp3, while the checks use native paths to the
// same places. The prompts agree to everything, so a refused write comes from the code called and
// not from an answer. Bytes of files off the player are compared before and after, because a
// status alone would not show a stray write.
const std::string kSourceTrack = "mpeg/cbr128_mpeg1_joint_44100.mp3";

class YesPrompts : public CopyPrompts {
 public:
  // The comma expression counts the question and then answers yes, so a test can tell a folder
  // that was asked about from one made silently.
  bool ConfirmCreateFolder(const std::string&) override { return ++folderQuestions, true; }
  bool ConfirmReplace(const std::string&) override { return true; }
  void CopyStarted(const std::string&, const AnsiPath&) override {}
  bool CopyProgress(int64_t, int64_t) override { return true; }
  void CopyFinished() override {}
  int folderQuestions = 0;
};

class PlayerBoundaries : public ::testing::Test {
 protected:
  // The source track lies in a folder of its own off the player, so CopyToPlayer has a real copy
  // to make.
  void SetUp() override { fs::copy_file(testing::Fixture(kSourceTrack), pc_.Path() / "song.mp3"); }
  std::string Source() const { return (pc_.Path() / "song.mp3").string(); }

  testsupport::TempDir pc_;
  testsupport::TempDir outside_;
  testing::TempPlayer player_{'T'};
  YesPrompts prompts_;
};

TEST_F(PlayerBoundaries, AMissingMusicFolderIsMadeAtThePlayersRootOnly) {
  // fs::remove takes away only an empty folder and throws on a full one, so this relies on the new
  // player having nothing in Music.
  fs::remove(player_.Root() / "Music");
  EXPECT_TRUE(CopyToPlayer(Source(), AnsiPath("T:\\Music\\song.mp3"), prompts_).Copied());
  EXPECT_EQ(prompts_.folderQuestions, 1);
  EXPECT_TRUE(fs::is_regular_file(player_.Music("song.mp3")));

  // Music exists again after the first copy, so what is missing now is a and b below it. The
  // prompts would still say yes, which shows that the limit does not depend on the answer.
  const CopyToPlayerResult deeper = CopyToPlayer(Source(), AnsiPath("T:\\Music\\a\\b\\song.mp3"), prompts_);
  EXPECT_EQ(deeper.status, CopyStatus::kFailed) << "no folders are made below the root";
  EXPECT_FALSE(fs::exists(player_.Root() / "Music" / "a"));
}

TEST_F(PlayerBoundaries, AVanishedPlayerIsNotRebuilt) {
  // Held as a copy, because the path is needed after the folder is gone: to check that it stays
  // gone, and to put it back at the end.
  const fs::path root = player_.Root();
  fs::remove_all(root);
  const CopyToPlayerResult result = CopyToPlayer(Source(), AnsiPath("T:\\Music\\song.mp3"), prompts_);
  EXPECT_EQ(result.status, CopyStatus::kFailed);
  // The source is still readable, so the failure has to be laid to the player's side.
  EXPECT_EQ(result.side, CopySide::kDestination);
  EXPECT_FALSE(fs::exists(root)) << "neither the root nor its Music folder is made again";
  fs::create_directories(root);  // for the temporary folder's own clean-up
}

TEST_F(PlayerBoundaries, LinksOffThePlayerAreNotWrittenThrough) {
  // A playlist, a track and a lyrics file that are links to files elsewhere.
  WriteFileBytes(outside_.Path() / "list.m3u", "#EXTM3U\r\n");
  fs::copy_file(testing::Fixture(kSourceTrack), outside_.Path() / "track.mp3");
  WriteFileBytes(outside_.Path() / "track.lrc", "outside lyrics");
  fs::create_symlink(outside_.Path() / "list.m3u", player_.System("linked.m3u"));
  fs::create_symlink(outside_.Path() / "track.mp3", player_.Music("linked.mp3"));
  fs::create_symlink(outside_.Path() / "track.lrc", player_.Music("linked.lrc"));
  // Taken once before any attempt, since both the tag write and the copy below aim at this same
  // file.
  const std::string trackBefore = ReadFileBytes(outside_.Path() / "track.mp3");

  PlaylistCollection lists;
  lists.SetPlayerDrive("T:");
  M3uFileInfo linked = lists.Open(AnsiPath("T:\\System\\linked.m3u")).info;
  // The row makes a write visible: going through the link would add a line for a.mp3 to the
  // outside file, which holds only its header.
  EXPECT_EQ(lists.Save(linked, {AnsiPath("T:\\Music\\a.mp3")}).status, PlaylistSaveStatus::kOutsidePlayer);
  EXPECT_EQ(ReadFileBytes(outside_.Path() / "list.m3u"), "#EXTM3U\r\n");

  const TagLibrarySession tags;
  EXPECT_EQ(tags.Read(AnsiPath("T:\\Music\\linked.mp3")).status, TagReadStatus::kRead) << "reading stays allowed";
  EXPECT_EQ(tags.Write(AnsiPath("T:\\Music\\linked.mp3"), {"t", "a", "b", "1"}).status, SaveStatus::kOutsidePlayer);
  EXPECT_EQ(ReadFileBytes(outside_.Path() / "track.mp3"), trackBefore);

  // The destination exists and the prompts agree to replace it, so EXDEV reports where the link
  // leads and not a declined question.
  EXPECT_EQ(CopyToPlayer(Source(), AnsiPath("T:\\Music\\linked.mp3"), prompts_).error, EXDEV);
  EXPECT_EQ(ReadFileBytes(outside_.Path() / "track.mp3"), trackBefore);

  LyricsSession lyrics(LyricsEndpoint{"127.0.0.1", 9, {}});
  // The reply is handed over as text, so there is a lyrics file to ask for without a search having
  // run. An ASSERT, as the download below builds on it.
  ASSERT_EQ(lyrics.ParseSearchReply("<return result=\"OK\"><fileinfo title=\"t\" artist=\"a\" album=\"\" "
                                    "filename=\"f\" linkType=\"0\" link=\"http://127.0.0.1:9/x.lrc\"/></return>"),
            SearchReplyVerdict::Read);
  EXPECT_EQ(lyrics.DownloadLyrics(1, AnsiPath("T:\\Music\\linked.lrc")).status, LyricsDownloadStatus::kOutsidePlayer);
  EXPECT_EQ(ReadFileBytes(outside_.Path() / "track.lrc"), "outside lyrics");
}

// A FIFO is not a file the program reads or replaces: neither a playlist
// named like one nor a lyrics file's place holds anything up.
TEST_F(PlayerBoundaries, FifosAreNeitherReadNorWritten) {
  // Opening a FIFO to read normally blocks until a writer opens it, and none does here. Code that
  // simply opened it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(player_.System("x.m3u").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(player_.Music("a.lrc").c_str(), 0600), 0);
  PlaylistCollection lists;
  lists.SetPlayerDrive("T:");
  const auto fifoList = lists.Open(AnsiPath("T:\\System\\x.m3u"));
  // ReadFailed is what tells this list from one that was read and is empty, as both have no track
  // paths.
  EXPECT_TRUE(fifoList.info.ReadFailed);
  EXPECT_TRUE(fifoList.trackPaths.empty());
  PlayerSession session;
  ASSERT_TRUE(session.Start()) << "start-up goes past the FIFO";
  // The default list and x: the unreadable one still counts as a list.
  EXPECT_EQ(session.ListCount(), 2);

  LyricsSession lyrics(LyricsEndpoint{"127.0.0.1", 9, {}});
  ASSERT_EQ(lyrics.ParseSearchReply("<return result=\"OK\"><fileinfo title=\"t\" artist=\"a\" album=\"\" "
                                    "filename=\"f\" linkType=\"0\" link=\"http://127.0.0.1:9/x.lrc\"/></return>"),
            SearchReplyVerdict::Read);
  EXPECT_EQ(lyrics.DownloadLyrics(1, AnsiPath("T:\\Music\\a.lrc")).status, LyricsDownloadStatus::kFileError);
  EXPECT_TRUE(fs::is_fifo(player_.Music("a.lrc"))) << "the FIFO is not replaced";
}

TEST_F(PlayerBoundaries, DotDotInAPlaylistPathStaysOnThePlayer) {
  // The player's root sits two levels below a folder that holds the file
  // the path would name if ".." climbed out.
  testsupport::TempDir top;
  fs::create_directories(top.Path() / "outside");
  fs::copy_file(testing::Fixture(kSourceTrack), top.Path() / "outside" / "evil.mp3");
  const fs::path root = top.Path() / "a" / "player";
  fs::create_directories(root / "System");
  fs::create_directories(root / "outside");
  fs::copy_file(testing::Fixture(kSourceTrack), root / "outside" / "evil.mp3");
  platform::DriveTable::Instance().Map('U', root);
  const std::string before = ReadFileBytes(top.Path() / "outside" / "evil.mp3");

  const TagLibrarySession tags;
  ASSERT_TRUE(tags.Write(AnsiPath("U:\\..\\..\\outside\\evil.mp3"), {"changed", "a", "b", "1"}).Saved());
  EXPECT_EQ(ReadFileBytes(top.Path() / "outside" / "evil.mp3"), before) << "the file above the root is untouched";
  EXPECT_EQ(tags.Read(AnsiPath("U:\\outside\\evil.mp3")).info.title, "changed") << "the player's own file took the edit";
  // The drive table is one shared instance, so the mapping would otherwise stay for tests that run
  // later in the same process.
  platform::DriveTable::Instance().Map('U', {});
}

}  // namespace
}  // namespace decklist::core
