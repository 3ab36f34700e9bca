// SPDX-License-Identifier: GPL-3.0-or-later
// A drive whose folder is gone, unmounted or another volume is absent: its
// paths resolve to nothing, so no write makes the vanished player anew.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/testsupport/ScratchVolume.h"
#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DriveStatus;
using platform::DriveTable;
using platform::FolderOutcome;

// What every write path sees of an absent drive: nothing to write to, and
// nothing made where its root was.
void ExpectAbsent(char letter, const fs::path& root) {
  const std::string drive{letter, ':'};
  EXPECT_EQ(DriveTable::Instance().StatusOf(letter), DriveStatus::Absent);
  EXPECT_FALSE(DriveTable::Instance().RootOf(letter));
  EXPECT_FALSE(platform::ResolveAnsiPath(drive + "\\System\\a.m3u"));
  EXPECT_FALSE(platform::WriteWholeFile(drive + "\\a.m3u", "#EXTM3U\r\n"));
  EXPECT_FALSE(platform::CreateDirectory(drive + "\\System"));
  EXPECT_EQ(DriveTable::Instance().CreateFolderAtRoot(letter, "Music").outcome, FolderOutcome::DriveAbsent);
  std::error_code ec;
  EXPECT_TRUE(!fs::exists(root, ec) || fs::is_empty(root, ec)) << root;
}

// Saves TUNELET_DRIVES and the letters the tests use, and puts them back.
class DrivePresence : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("TUNELET_DRIVES")) saved_ = value;
  }
  void TearDown() override {
    for (char letter : {'B', 'D', 'V'}) DriveTable::Instance().Map(letter, {});
    if (saved_)
      ::setenv("TUNELET_DRIVES", saved_->c_str(), 1);
    else
      ::unsetenv("TUNELET_DRIVES");
    DriveTable::Instance().Refresh();
  }
  testsupport::TempDir dir_;

 private:
  std::optional<std::string> saved_;
};

// A plain folder is the drive while it exists.
TEST_F(DrivePresence, ADeletedFolderIsAbsentUntilItIsThereAgain) {
  const fs::path player = dir_.Path() / "player";
  fs::create_directory(player);
  DriveTable::Instance().Map('D', player);
  EXPECT_EQ(DriveTable::Instance().StatusOf('D'), DriveStatus::Present);
  EXPECT_EQ(DriveTable::Instance().RootOf('D'), player);

  fs::remove(player);
  ExpectAbsent('D', player);
  EXPECT_FALSE(fs::exists(player));

  fs::create_directory(player);
  EXPECT_EQ(DriveTable::Instance().StatusOf('D'), DriveStatus::Present);
  EXPECT_EQ(DriveTable::Instance().StatusOf('Q'), DriveStatus::Unmapped);
}

// Inside a batch the root is looked at once per letter: a root that goes
// away meanwhile still resolves there, and only there; new entries count at
// once, and the end of the batch brings the check back.
TEST_F(DrivePresence, ABatchLooksAtEachRootOnceUntilTheEntriesChange) {
  const fs::path player = dir_.Path() / "player";
  const fs::path other = dir_.Path() / "other";
  fs::create_directory(player);
  fs::create_directory(other);
  DriveTable::Instance().Map('D', player);
  {
    const platform::DriveRootBatch batch;
    ASSERT_EQ(platform::ResolveAnsiPath("D:\\Music\\a.mp3"), player / "Music/a.mp3");
    fs::rename(player, dir_.Path() / "gone");
    {
      const platform::DriveRootBatch inner;
      EXPECT_EQ(platform::ResolveAnsiPath("D:\\b.mp3"), player / "b.mp3");
    }
    EXPECT_EQ(DriveTable::Instance().RootOf('d'), player);
    bool otherThreadSees = true;
    std::thread([&] { otherThreadSees = DriveTable::Instance().RootOf('D').has_value(); }).join();
    EXPECT_FALSE(otherThreadSees);
    EXPECT_EQ(DriveTable::Instance().StatusOf('D'), DriveStatus::Absent);

    DriveTable::Instance().Map('D', other);
    EXPECT_EQ(platform::ResolveAnsiPath("D:\\c.mp3"), other / "c.mp3");
    fs::remove(other);
    EXPECT_EQ(platform::ResolveAnsiPath("D:\\c.mp3"), other / "c.mp3");
  }
  ExpectAbsent('D', other);
}

// The mount table lists a USB volume; a folder that is no mount point is
// not it.
TEST_F(DrivePresence, AUsbVolumeWhoseRootIsNoMountPointIsAbsent) {
  const fs::path bare = dir_.Path() / "stick";
  fs::create_directory(bare);
  ::setenv("TUNELET_DRIVES", "", 1);
  DriveTable::Instance().Refresh({{bare, "8:17", "vfat"}});
  const auto entries = DriveTable::Instance().Entries();
  ASSERT_EQ(entries.size(), 1u);
  ExpectAbsent(entries.front().letter, bare);
}

// A volume mounted on a TUNELET_DRIVES folder: once it is unmounted, the
// folder left behind is not the player, also after a refresh, until a
// volume is mounted there again.
TEST_F(DrivePresence, AnUnmountedVolumeStaysAbsentUntilMountedAgain) {
  std::string whyNot;
  auto volume = platformtest::ScratchVolume::Mount(1 << 20, whyNot);
  if (!volume) GTEST_SKIP() << whyNot;
  ::setenv("TUNELET_DRIVES", ("V=" + volume->Path().string()).c_str(), 1);
  DriveTable::Instance().Refresh({});
  EXPECT_EQ(DriveTable::Instance().StatusOf('V'), DriveStatus::Present);
  ASSERT_TRUE(platform::WriteWholeFile("V:\\a.m3u", "#EXTM3U\r\n"));

  ASSERT_EQ(::umount2(volume->Path().c_str(), MNT_DETACH), 0) << std::strerror(errno);
  ExpectAbsent('V', volume->Path());
  DriveTable::Instance().Refresh({});
  ExpectAbsent('V', volume->Path());

  ASSERT_EQ(::mount("tmpfs", volume->Path().c_str(), "tmpfs", 0, "size=1048576"), 0) << std::strerror(errno);
  DriveTable::Instance().Refresh({});
  EXPECT_EQ(DriveTable::Instance().StatusOf('V'), DriveStatus::Present);
}

// A bind mount within one volume keeps the device: that it is no longer a
// mount point is what shows it gone.
TEST_F(DrivePresence, AnUnmountedBindMountIsAbsent) {
  if (::geteuid() != 0) GTEST_SKIP() << "bind mounts need root";
  const fs::path source = dir_.Path() / "source";
  const fs::path player = dir_.Path() / "player";
  fs::create_directory(source);
  fs::create_directory(player);
  testsupport::WriteFileBytes(source / "a.m3u", "#EXTM3U\r\n");
  ASSERT_EQ(::mount(source.c_str(), player.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
  DriveTable::Instance().Map('B', player);
  EXPECT_TRUE(platform::FileExists("B:\\a.m3u"));

  ASSERT_EQ(::umount2(player.c_str(), MNT_DETACH), 0) << std::strerror(errno);
  ExpectAbsent('B', player);
}

TEST_F(DrivePresence, CreatesOneFolderAtARootAndNothingElse) {
  const fs::path player = dir_.Path() / "player";
  fs::create_directories(dir_.Path() / "elsewhere");
  fs::create_directory(player);
  testsupport::WriteFileBytes(player / "File", "x");
  fs::create_directory_symlink(dir_.Path() / "elsewhere", player / "Linked");
  DriveTable::Instance().Map('D', player);
  struct Case {
    const char* name;
    FolderOutcome outcome;
    int error;
  };
  const Case cases[] = {
      {"Music", FolderOutcome::Created, 0},
      {"Music", FolderOutcome::AlreadyThere, 0},
      {"\xD2\xF4\xC0\xD6", FolderOutcome::Created, 0},  // "音乐" in GBK
      {"File", FolderOutcome::Failed, EEXIST},
      {"Linked", FolderOutcome::Failed, EEXIST},
      {"Music\\Sub", FolderOutcome::BadName, 0},
      {"a/b", FolderOutcome::BadName, 0},
      {"..", FolderOutcome::BadName, 0},
      {".", FolderOutcome::BadName, 0},
      {"", FolderOutcome::BadName, 0},
      {"\xFF", FolderOutcome::BadName, 0},
  };
  for (const auto& c : cases) {
    const auto made = DriveTable::Instance().CreateFolderAtRoot('d', c.name);
    EXPECT_EQ(made.outcome, c.outcome) << c.name;
    EXPECT_EQ(made.error, c.error) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(player / "Music"));
  EXPECT_TRUE(fs::is_directory(player / "\xE9\x9F\xB3\xE4\xB9\x90"));
  EXPECT_FALSE(fs::exists(player / "Music" / "Sub"));
  EXPECT_TRUE(fs::is_empty(dir_.Path() / "elsewhere"));
  EXPECT_EQ(DriveTable::Instance().CreateFolderAtRoot('Q', "Music").outcome, FolderOutcome::DriveAbsent);
}

}  // namespace
