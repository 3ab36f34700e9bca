// SPDX-License-Identifier: GPL-3.0-or-later
// Where a write to a drive path lands once the links on the way are
// followed: on the drive, or off it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/DriveTable.h"
#include "platform/WriteTarget.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::CheckWriteTarget;
using platform::WritePlace;

// A player folder mapped to W, with links on it, and a folder beside it that
// is off the drive.
class WriteTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(player_ / "Music");
    fs::create_directories(outside_);
    testsupport::WriteFileBytes(player_ / "Music" / "a.mp3", "a");
    testsupport::WriteFileBytes(outside_ / "victim.mp3", "keep");
    fs::create_symlink(outside_ / "victim.mp3", player_ / "Music" / "link.mp3");
    fs::create_directory_symlink(outside_, player_ / "Out");
    fs::create_directory_symlink("../outside", player_ / "Up");
    fs::create_symlink(outside_ / "missing.mp3", player_ / "Music" / "dangling.mp3");
    fs::create_symlink("a.mp3", player_ / "Music" / "inner.mp3");
    fs::create_directory_symlink("Music", player_ / "Songs");
    fs::create_symlink("loop.mp3", player_ / "loop.mp3");
    platform::DriveTable::Instance().Map('W', player_);
  }
  void TearDown() override { platform::DriveTable::Instance().Map('W', {}); }

  testsupport::TempDir dir_;
  const fs::path player_ = dir_.Path() / "player";
  const fs::path outside_ = dir_.Path() / "outside";
};

TEST_F(WriteTargetTest, LinksThatLeadOffTheDriveAreFoundOthersAreAllowed) {
  struct Case {
    const char* path;
    WritePlace place;
  };
  const Case cases[] = {
      {"W:\\Music\\a.mp3", WritePlace::InsideDrive},
      {"W:\\Music\\new.mp3", WritePlace::InsideDrive},            // a new file in a real folder
      {"W:\\Music\\new\\deeper.mp3", WritePlace::InsideDrive},    // and in folders still to be made
      {"W:\\", WritePlace::InsideDrive},
      {"W:\\Music\\inner.mp3", WritePlace::InsideDrive},          // a link to a file on the drive
      {"W:\\Songs\\new.mp3", WritePlace::InsideDrive},            // a link to a folder on the drive
      {"W:\\Music\\link.mp3", WritePlace::OutsideDrive},          // a linked file
      {"W:\\Out\\victim.mp3", WritePlace::OutsideDrive},          // a linked folder
      {"W:\\Out\\new.mp3", WritePlace::OutsideDrive},             // a new file in a linked folder
      {"W:\\Up\\new\\x.mp3", WritePlace::OutsideDrive},           // a relative link
      {"W:\\Music\\dangling.mp3", WritePlace::OutsideDrive},      // creating it follows the link
      {"W:\\..\\outside\\victim.mp3", WritePlace::InsideDrive},   // the text stays on the drive
      {"/elsewhere/a.mp3", WritePlace::NotOnDrive},
      {"Y:\\a.mp3", WritePlace::UnknownDrive},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckWriteTarget(c.path).place, c.place) << c.path;
  }
}

TEST_F(WriteTargetTest, TellsWhereTheWriteWouldLand) {
  const auto off = CheckWriteTarget("W:\\Out\\new.mp3");
  EXPECT_EQ(off.realPath, fs::canonical(outside_) / "new.mp3");
  const auto on = CheckWriteTarget("W:\\Songs\\a.mp3");
  EXPECT_EQ(on.realPath, fs::canonical(player_) / "Music" / "a.mp3");
}

// A drive root that is itself reached through a link is still the drive.
TEST_F(WriteTargetTest, ARootGivenThroughALinkIsTheDrive) {
  fs::create_directory_symlink(player_, dir_.Path() / "player-link");
  platform::DriveTable::Instance().Map('W', dir_.Path() / "player-link");
  EXPECT_EQ(CheckWriteTarget("W:\\Music\\a.mp3").place, WritePlace::InsideDrive);
  EXPECT_EQ(CheckWriteTarget("W:\\Out\\a.mp3").place, WritePlace::OutsideDrive);
}

TEST_F(WriteTargetTest, LinksGoingRoundAndTextThatIsNotGbkAreErrors) {
  struct Case {
    const char* path;
    int error;
  };
  const Case cases[] = {{"W:\\loop.mp3", ELOOP}, {"W:\\\xFF.mp3", EILSEQ}};
  for (const auto& c : cases) {
    const auto target = CheckWriteTarget(c.path);
    EXPECT_EQ(target.place, WritePlace::Error) << c.path;
    EXPECT_EQ(target.error, c.error) << c.path;
  }
}

}  // namespace
