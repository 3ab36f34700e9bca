// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file through a temporary one beside it, and opening only
// regular files: what a failed or diverted save must never do to a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "FakeFatVolume.h"
#include "platform/testsupport/ScratchVolume.h"
#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileReplacement;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Checks saves that write to a temporary file beside the target and put it in place only on
// commit. Begin takes a path, or an open file with the identity it had when read; Temporary()
// receives the bytes; Commit() puts them at the target unless that has changed meanwhile. A
// replacement destroyed without a commit must leave the old file and no temporary, so many tests
// compare the folder's listing, where a leftover would show as an extra name. Replace runs the
// three steps and stops at the first that fails.
bool Replace(const std::string& path, const std::string& content) {
  auto replacement = FileReplacement::Begin(path);
  return replacement && replacement->Temporary().Write(content) && replacement->Commit();
}

// Uses lstat, so a symlink would report its own mode and not its target's. The result includes the
// file type bits, which is why callers mask it with 07777.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0);
  return st.st_mode;
}

TEST(FileReplacement, ReplacesTheContentAndKeepsModeAndOwnerLeavingNothingBehind) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.mp3");
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // An owner and group unlike those of the running process, so they survive only if the save
  // carries them over to the new file. Giving a file to another user needs root.
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0) << "the suite runs as root";

  ASSERT_TRUE(Replace(path, "new content"));
  EXPECT_EQ(ReadFileBytes(path), "new content");
  EXPECT_EQ(ModeOf(path) & 07777, 0600u);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "track.mp3\n");
}

TEST(FileReplacement, SavesThroughASymlinkIntoItsTargetAndKeepsTheLink) {
  testsupport::TempDir dir;
  // The link and its target are in different folders, so the listing of "real" shows whether a
  // temporary was left beside the target.
  fs::create_directory(dir.Path() / "real");
  const fs::path target = dir.Path() / "real" / "track.mp3";
  WriteFileBytes(target, "old");
  const fs::path link = dir.Path() / "link.mp3";
  fs::create_symlink(target, link);

  ASSERT_TRUE(Replace(link.string(), "new"));
  // Renaming the new file onto the path as given would have put a regular file where the link was.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(platformtest::FolderListing(dir.Path() / "real"), "track.mp3\n");
}

TEST(FileReplacement, NeverWritesThroughALinkSittingAtATemporaryName) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.mp3");
  WriteFileBytes(path, "old");
  // Both links planted below lead to this file, so a save that opened either name for writing
  // would change its content.
  const fs::path victim = dir.Path() / "victim";
  WriteFileBytes(victim, "keep me");
  // The name older versions used, and the one mkostemp starts from.
  fs::create_symlink(victim, path + "~");
  fs::create_symlink(victim, dir.Path() / ".~tmXXXXXX");

  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_EQ(ReadFileBytes(victim), "keep me");
  EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(FileReplacement, AnUncommittedOrStaleReplacementLeavesTheFileAndNoTemporary) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.mp3");
  WriteFileBytes(path, "old");
  {
    // The block ends without a Commit, so the destructor has to discard the half-written
    // temporary.
    auto replacement = FileReplacement::Begin(path);
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->Temporary().Write("half"));
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "track.mp3\n");

  auto replacement = FileReplacement::Begin(path);
  ASSERT_TRUE(replacement);
  ASSERT_TRUE(replacement->Temporary().Write("mine"));
  WriteFileBytes(path, "someone else's");  // the file changes under the save
  // Commit compares the target with what Begin found there and refuses, since otherwise the other
  // writer's content would be lost.
  EXPECT_FALSE(replacement->Commit());
  EXPECT_EQ(ReadFileBytes(path), "someone else's");
  // The replacement is still alive here, so the refused Commit itself has removed the temporary,
  // not the destructor.
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "track.mp3\n");
}

// A file the caller has open is replaced where the open found it: through
// a symlink into its target, with the drive letter it was opened by gone.
TEST(FileReplacement, AnOpenFileIsReplacedWhereItWasOpenedWithoutItsPathResolvedAgain) {
  testsupport::TempDir dir;
  fs::create_directory(dir.Path() / "real");
  const fs::path target = dir.Path() / "real" / "track.ogg";
  WriteFileBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_symlink(target, dir.Path() / "link.ogg");
  platform::DriveTable::Instance().Map('Q', dir.Path());
  auto file = platform::AnsiFile::Open("Q:\\link.ogg", platform::OpenMode::Read);
  // Q: is gone before the replacement begins, so a lookup of the path the file was opened by would
  // fail.
  platform::DriveTable::Instance().Map('Q', {});
  ASSERT_TRUE(file);
  // The identity is taken from the open file and handed to Begin, which gives the save something
  // to compare the target with later.
  const auto identity = platform::IdentifyFile(*file);
  ASSERT_TRUE(identity);

  auto replacement = FileReplacement::Begin(*file, *identity);
  ASSERT_TRUE(replacement);
  ASSERT_TRUE(replacement->Temporary().Write("new"));
  ASSERT_TRUE(replacement->Commit());
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.ogg"));
  EXPECT_EQ(ModeOf(target) & 07777, 0640u);
  EXPECT_EQ(platformtest::FolderListing(dir.Path() / "real"), "track.ogg\n");
}

// Each case changes the file after it was opened and identified, and the change has to survive.
// `left` is null where the file was removed, and then the save must not bring it back.
TEST(FileReplacement, AnOpenFileChangedOrReplacedSinceItWasReadIsNotReplaced) {
  struct Case {
    const char* name;
    void (*change)(const fs::path& file);
    const char* left;  // what the file holds afterwards
  };
  const Case cases[] = {
      {"written in place", [](const fs::path& file) { WriteFileBytes(file, "changed in place"); }, "changed in place"},
      {"replaced", [](const fs::path& file) {
         // The rename puts a different file at the same name, while the open descriptor still
         // refers to the old one.
         WriteFileBytes(file.parent_path() / "other", "another file");
         fs::rename(file.parent_path() / "other", file);
       }, "another file"},
      {"removed", [](const fs::path& file) { fs::remove(file); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps the changes of one out of the next.
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / "track.ogg";
    WriteFileBytes(path, "as read");
    auto file = platform::AnsiFile::Open(path.string(), platform::OpenMode::Read);
    ASSERT_TRUE(file);
    const auto identity = platform::IdentifyFile(*file);
    ASSERT_TRUE(identity);
    c.change(path);

    auto replacement = FileReplacement::Begin(*file, *identity);
    // The change may be noticed by Begin or only by Commit, and both are accepted; what counts is
    // that the save does not go through.
    if (replacement) {
      ASSERT_TRUE(replacement->Temporary().Write("mine"));
      EXPECT_FALSE(replacement->Commit());
    }
    if (c.left != nullptr) {
      EXPECT_EQ(ReadFileBytes(path), c.left);
    }
    EXPECT_EQ(platformtest::FolderListing(dir.Path()), c.left != nullptr ? "track.ogg\n" : "");
  }
}

// On the player's FAT volume the new file takes the attribute bits the open
// file had, read through its descriptor.
TEST(FileReplacement, AnOpenFileOnFatPassesItsAttributesOn) {
  testsupport::TempDir dir;
  const fs::path path = dir.Path() / "track.ogg";
  WriteFileBytes(path, "old");
  platformtest::FakeFatVolume fat;
  fat.Put(path, platform::kFileAttributeHidden | platform::kFileAttributeSystem);
  auto file = platform::AnsiFile::Open(path.string(), platform::OpenMode::Read);
  ASSERT_TRUE(file);
  // value() throws if the file cannot be identified, which fails the test at this point.
  auto replacement = FileReplacement::Begin(*file, platform::IdentifyFile(*file).value());
  ASSERT_TRUE(replacement);
  ASSERT_TRUE(replacement->Temporary().Write("new"));
  ASSERT_TRUE(replacement->Commit());
  EXPECT_EQ(ReadFileBytes(path), "new");
  // The path now names the newly written file, so these bits are here only because the save set
  // them on it.
  EXPECT_EQ(fat.BitsOf(path), platform::kFileAttributeHidden | platform::kFileAttributeSystem);
}

TEST(FileReplacement, ANameAsLongAsAllowedCanBeReplaced) {
  testsupport::TempDir dir;
  // 251 letters and ".mp3" make 255 bytes, the usual limit for one name on Linux. A temporary name
  // built by adding to the target's name would be too long.
  std::string name(251, 'n');
  name += ".mp3";
  const std::string path = dir.File(name);
  WriteFileBytes(path, "old");
  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_EQ(ReadFileBytes(path), "new");
}

// Playlists and lyrics are saved whole with WriteWholeFile: the same safety.
TEST(FileReplacement, WholeFileSavesKeepTheOldContentOnAFullVolumeAndKeepLinksAndModes) {
  std::string whyNot;
  // A small volume of its own can really be filled up. Where it cannot be mounted, the test is
  // skipped with the reason.
  auto volume = platformtest::ScratchVolume::Mount(256 * 1024, whyNot);
  if (!volume) GTEST_SKIP() << whyNot;
  const std::string path = volume->File("list.m3u");
  WriteFileBytes(path, "old list");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  const fs::path link = volume->Path() / "link.m3u";
  fs::create_symlink(path, link);
  // Saving through the link must update the file behind it, leaving the link a link and the mode
  // at 0600.
  ASSERT_TRUE(platform::WriteWholeFile(link.string(), "new list"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(path), "new list");
  EXPECT_EQ(ModeOf(path) & 07777, 0600u);

  // Takes up the remaining space with a file named "filler", so the 64 KiB saves below no longer
  // fit.
  volume->Fill();
  EXPECT_FALSE(platform::WriteWholeFile(path, std::string(64 * 1024, 'x')));
  EXPECT_EQ(ReadFileBytes(path), "new list");
  EXPECT_FALSE(platform::WriteWholeFile(volume->File("fresh.m3u"), std::string(64 * 1024, 'x')));
  // "fresh.m3u" is missing from the list: a failed save to a new name leaves no partial file
  // either.
  EXPECT_EQ(platformtest::FolderListing(volume->Path()), "filler\nlink.m3u\nlist.m3u\n");
}

TEST(FileReplacement, OnAFullVolumeTheWriteFailsAndNothingIsLeft) {
  std::string whyNot;
  auto volume = platformtest::ScratchVolume::Mount(256 * 1024, whyNot);
  if (!volume) GTEST_SKIP() << whyNot;
  const std::string path = volume->File("track.mp3");
  WriteFileBytes(path, std::string(64 * 1024, 'a'));
  // The track is written first, while there is room for its 64 KiB.
  volume->Fill();
  {
    auto replacement = FileReplacement::Begin(path);
    // Beginning still works on the full volume; it is the write of 128 KiB that runs out of space.
    ASSERT_TRUE(replacement);
    EXPECT_FALSE(replacement->Temporary().Write(std::string(128 * 1024, 'b')));
  }
  EXPECT_EQ(ReadFileBytes(path), std::string(64 * 1024, 'a'));
  EXPECT_EQ(platformtest::FolderListing(volume->Path()), "filler\ntrack.mp3\n");
}

TEST(FileReplacement, InALockedFolderNothingCanBeginAndTheFileStays) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.mp3");
  WriteFileBytes(path, "old");
  std::string whyNot;
  // While the lock is held no temporary can be created in the folder, so the save has to fail at
  // Begin, before the file is touched.
  auto lock = platformtest::LockedFolder::Lock(dir.Path(), whyNot);
  if (!lock) GTEST_SKIP() << whyNot;
  EXPECT_FALSE(FileReplacement::Begin(path));
  // Unlocked before the checks, so that they see the folder in its ordinary state.
  lock.reset();
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "track.mp3\n");
}

TEST(FileReplacement, OnlyRegularFilesAreOpenedIdentifiedOrReplacedAndAFifoNeverBlocks) {
  testsupport::TempDir dir;
  const std::string fifo = dir.File("pipe.mp3");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Each of these would wait forever for a writer if it opened the FIFO.
  EXPECT_FALSE(platform::AnsiFile::Open(fifo, platform::OpenMode::Read));
  EXPECT_FALSE(platform::AnsiFile::Open(fifo, platform::OpenMode::ReadWrite));
  EXPECT_FALSE(platform::IdentifyFile(fifo));
  EXPECT_FALSE(FileReplacement::Begin(fifo));
  EXPECT_FALSE(FileReplacement::Begin(dir.Path().string()));
  // Begin needs an existing file to replace; BeginWriting is the call that accepts a name not yet
  // there.
  EXPECT_FALSE(FileReplacement::Begin(dir.File("missing.mp3")));
}

TEST(FileReplacement, IdentityTellsAChangedOrReplacedFileFromTheSameOne) {
  testsupport::TempDir dir;
  const std::string path = dir.File("track.mp3");
  WriteFileBytes(path, "0123");
  const auto before = platform::IdentifyFile(path);
  ASSERT_TRUE(before);
  EXPECT_EQ(platform::IdentifyFile(path), before);
  // The other file has the same four bytes, so neither size nor content can tell the two apart,
  // and the identity must still differ.
  WriteFileBytes(dir.File("other"), "0123");
  fs::rename(dir.File("other"), path);
  EXPECT_NE(platform::IdentifyFile(path), before);
}

// A target that does not exist yet: a new playlist, a new .lrc, a copy.
TEST(FileReplacement, ANewFileAppearsOnlyOnCommitWithTheModeOfANewFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("new.m3u");
  // A new file's usual 0666 under mask 027 gives 0640. The mask belongs to the whole process, so
  // it is restored right after BeginWriting, before an assertion could leave the test. The mode
  // checked at the end therefore has to follow the mask in force at BeginWriting, not at Commit.
  const mode_t savedMask = ::umask(027);
  auto writing = FileReplacement::BeginWriting(path);
  ::umask(savedMask);
  ASSERT_TRUE(writing);
  ASSERT_TRUE(writing->Temporary().Write("first"));
  ASSERT_TRUE(writing->Temporary().Write(" second"));
  EXPECT_FALSE(fs::exists(path)) << "nothing at the target before Commit";
  ASSERT_TRUE(writing->Commit());
  EXPECT_EQ(ReadFileBytes(path), "first second");
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "new.m3u\n");
}

TEST(FileReplacement, ADiscardedOrFailedNewFileLeavesNothing) {
  testsupport::TempDir dir;
  const std::string path = dir.File("new.lrc");
  {
    auto writing = FileReplacement::BeginWriting(path);
    ASSERT_TRUE(writing);
    ASSERT_TRUE(writing->Temporary().Write("cancelled half-way"));
  }
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "");

  {
    auto writing = FileReplacement::BeginWriting(path);
    ASSERT_TRUE(writing);
    // Writes past 4 bytes fail from here on. Declared after `writing`, the limit is lifted before
    // the temporary is cleaned up.
    testsupport::FileSizeLimit limit(4);
    // Cleared so that the value checked afterwards can only come from the call in between.
    errno = 0;
    EXPECT_FALSE(writing->Temporary().Write("longer than the limit"));
    EXPECT_EQ(errno, EFBIG);
  }
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "");

  // The reason reaches the caller where nothing can begin.
  errno = 0;
  EXPECT_FALSE(FileReplacement::BeginWriting(dir.File("missing/new.lrc")));
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  // The target is an existing folder, which a file cannot replace.
  EXPECT_FALSE(FileReplacement::BeginWriting(dir.Path().string()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(platformtest::FolderListing(dir.Path()), "");
}

}  // namespace
