// SPDX-License-Identifier: GPL-3.0-or-later
// The program's temporary files: named by one rule, locked while written, and
// removed as leftovers only when no running process holds them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileReplacement.h"
#include "platform/TemporaryFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoveStaleTemporaries;
using platform::TemporaryKind;
using platform::TemporarySearch;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// True when some open file description other than the caller's holds an
// exclusive flock on the file.
bool LockedByOthers(const fs::path& path) {
  // Opening the file again gives a new open file description. flock conflicts arise between
  // descriptions, so the check works even when the lock is held by this same process.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes flock return at once, and EWOULDBLOCK is the errno that means a conflicting
  // lock. If the lock is granted instead, the close below gives it back.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

TEST(TemporaryFile, NamesFollowTheRuleAndTheFileIsLockedUntilClosed) {
  testsupport::TempDir dir;
  // Only the first element names std::pair, which fixes the list's element type; the second is
  // converted to it.
  for (const auto& [kind, prefix] : {std::pair{TemporaryKind::Save, ".~tm"}, {TemporaryKind::Conversion, ".~cv"}}) {
    fs::path created;
    const int fd = platform::CreateLockedTemporary(dir.Path(), kind, O_WRONLY, 0600, created);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(created.parent_path(), dir.Path());
    const std::string name = created.filename().string();
    EXPECT_TRUE(name.starts_with(prefix)) << name;
    EXPECT_TRUE(platform::IsTemporaryFileName(name)) << name;
    EXPECT_TRUE(LockedByOthers(created));
    ::close(fd);
    // fd was the only descriptor on that description, so closing it dropped the lock.
    EXPECT_FALSE(LockedByOthers(created));
  }
}

TEST(TemporaryFile, TheNamingRuleAcceptsOnlyTheProgramsOwnNames) {
  struct Case {
    const char* name;
    bool temporary;
  };
  // After the prefix, six and eight letters or digits pass, while three or nine fail. With .~cv
  // the extension "mp3" passes, but an empty one, the five-character "mpeg3" and "m-3" do not. The
  // prefix must open the name and match in case.
  for (const Case& c : {Case{".~tmab12cd34", true}, {".~cvzz09aa11", true}, {".~tmAbC123", true},
                        {".~tmab1", false}, {".~tmab12cd34x", false}, {".~tmab-2cd", false},
                        {"a.~tmab12cd34", false}, {".~TMab12cd34", false}, {"~tmab12cd34", false},
                        {".~xxab12cd34", false}, {".~cvab12cd34.mp3", true}, {".~cvab12cd34.", false},
                        {".~cvab12cd34.mpeg3", false}, {".~cvab12cd34.m-3", false}, {".~cvab1.mp3", false}})
    EXPECT_EQ(platform::IsTemporaryFileName(c.name), c.temporary) << c.name;
}

TEST(TemporaryFile, RemovesLeftoversButNotHeldFilesLinksFoldersOrOtherNames) {
  testsupport::TempDir dir;
  const fs::path root = dir.Path();
  fs::create_directories(root / "Album" / "Disc");
  WriteFileBytes(root / ".~tmaaaa1111", "left by a killed save");
  WriteFileBytes(root / "Album" / "Disc" / ".~cvbbbb2222", "left by a killed conversion");
  WriteFileBytes(root / "keep.mp3", "music");
  WriteFileBytes(root / ".~tmXy12Zq", "left by an earlier version");
  WriteFileBytes(root / ".~tm12", "too short for the rule");
  // This folder and the link below have names that fit the rule, so only their type can keep them
  // from being removed.
  fs::create_directory(root / ".~tmcccc3333");
  fs::create_symlink(root / "keep.mp3", root / ".~tmdddd4444");
  testsupport::TempDir outside;
  WriteFileBytes(outside.Path() / ".~tmeeee5555", "off the searched tree");
  // A search that followed this link would find the well-named leftover outside and remove it.
  fs::create_directory_symlink(outside.Path(), root / "Linked");

  fs::path held;
  // The new file is locked for as long as heldFd stays open, which spans both cleanings below.
  const int heldFd = platform::CreateLockedTemporary(root / "Album", TemporaryKind::Conversion, O_WRONLY, 0600, held);
  ASSERT_GE(heldFd, 0);

  EXPECT_EQ(RemoveStaleTemporaries(root, TemporarySearch::FolderOnly), 2u);  // .~tmaaaa1111, .~tmXy12Zq
  EXPECT_TRUE(fs::exists(root / "Album" / "Disc" / ".~cvbbbb2222"));
  // This search also passes through Album, where the held file lies. Only the one in Disc may go;
  // removing the held one too would return 2.
  EXPECT_EQ(RemoveStaleTemporaries(root, TemporarySearch::WithSubfolders), 1u);
  EXPECT_FALSE(fs::exists(root / "Album" / "Disc" / ".~cvbbbb2222"));

  EXPECT_TRUE(fs::exists(held)) << "held by a running writer";
  EXPECT_TRUE(fs::exists(root / ".~tm12"));
  EXPECT_TRUE(fs::is_directory(root / ".~tmcccc3333"));
  EXPECT_TRUE(fs::is_symlink(root / ".~tmdddd4444"));
  EXPECT_EQ(ReadFileBytes(root / "keep.mp3"), "music");
  EXPECT_TRUE(fs::exists(outside.Path() / ".~tmeeee5555"));

  ::close(heldFd);
  // Nothing changed but the closed descriptor, so the lock alone had kept the file.
  EXPECT_EQ(RemoveStaleTemporaries(root, TemporarySearch::WithSubfolders), 1u);
  EXPECT_FALSE(fs::exists(held));
}

// Another running copy of the program writes a temporary while this one
// cleans: its file stays until that process dies, and then goes.
TEST(TemporaryFile, AnotherProcesssTemporaryStaysWhileItRunsAndGoesOnceItIsKilled) {
  testsupport::TempDir dir;
  int ready[2];
  // Made before the fork so that both processes share it.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    fs::path created;
    const int fd = platform::CreateLockedTemporary(dir.Path(), TemporaryKind::Save, O_WRONLY, 0600, created);
    // A gtest failure in the child would not reach the parent's results, so the outcome travels
    // through the pipe as one byte.
    const char started = fd >= 0 ? 'y' : 'n';
    [[maybe_unused]] const ssize_t sent = ::write(ready[1], &started, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char started = 0;
  // Waits until the child has tried to create its file, so the cleaning cannot run too early. With
  // the parent's write end closed, a child that dies first yields 0 here, not an endless wait.
  ASSERT_EQ(::read(ready[0], &started, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(started, 'y');

  EXPECT_EQ(RemoveStaleTemporaries(dir.Path(), TemporarySearch::FolderOnly), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  // waitpid has returned, so the child is gone and its descriptors are closed, which released the
  // lock. After the kill alone that would not be certain.
  EXPECT_EQ(RemoveStaleTemporaries(dir.Path(), TemporarySearch::FolderOnly), 1u);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// A save in progress keeps its temporary through a cleaning and commits.
TEST(TemporaryFile, ACleaningDuringASaveLeavesTheSaveWhole) {
  testsupport::TempDir dir;
  const std::string path = dir.File("list.m3u");
  WriteFileBytes(path, "old");
  auto save = platform::FileReplacement::BeginWritingNative(path);
  ASSERT_TRUE(save);
  ASSERT_TRUE(save->Temporary().Write(std::string_view("new")));
  // The temporary is still open and locked here, so nothing counts as a leftover.
  EXPECT_EQ(RemoveStaleTemporaries(dir.Path(), TemporarySearch::FolderOnly), 0u);
  ASSERT_TRUE(save->Commit());
  EXPECT_EQ(ReadFileBytes(path), "new");
  // Only list.m3u is left: the commit leaves no temporary beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

}  // namespace
