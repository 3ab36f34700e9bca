// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DriveTable.h"
#include "platform/MountTable.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DriveTable, ResolvesDriveLettersBackslashesAndGbk) {
  testsupport::TempDir root;
  platform::DriveTable::Instance().Map('q', root.Path());
  // "我.m3u" in GBK; the file system sees UTF-8.
  EXPECT_EQ(platform::ResolveAnsiPath("Q:\\System\\\xCE\xD2.m3u"), root.Path() / "System/\xE6\x88\x91.m3u");
  EXPECT_EQ(platform::ResolveAnsiPath("q:"), root.Path());
  EXPECT_EQ(platform::ResolveAnsiPathText("Q:\\Music\\\xCE\xD2.mp3"), (root.Path() / "Music/\xE6\x88\x91.mp3").string());
  EXPECT_EQ(platform::ResolveAnsiPathText("/tmp/a b.mp3"), "/tmp/a b.mp3");
  // A root named with a trailing slash gets no second one.
  platform::DriveTable::Instance().Map('Q', root.Path().string() + "/");
  EXPECT_EQ(platform::ResolveAnsiPathText("Q:\\a.mp3"), root.Path().string() + "/a.mp3");
  EXPECT_EQ(platform::DriveTable::Instance().ToAnsiPath(root.Path() / "Music/\xE6\x88\x91.mp3"), "Q:\\Music\\\xCE\xD2.mp3");
  platform::DriveTable::Instance().Map('Q', {});
  EXPECT_FALSE(platform::ResolveAnsiPath("Q:\\System"));
  EXPECT_FALSE(platform::DriveTable::Instance().ToAnsiPath(root.Path() / "x"));
}

// "." and ".." are steps within the drive: as on Windows, none climbs above
// its root, whatever the path asks.
TEST(DriveTable, DotStepsStayOnTheDrive) {
  testsupport::TempDir root;
  platform::DriveTable::Instance().Map('T', root.Path());
  struct Case {
    const char* ansi;
    const char* below;  // below the root, "" for the root itself
  };
  const Case cases[] = {
      {"T:\\..\\..\\outside\\evil.mp3", "outside/evil.mp3"},
      {"T:\\a\\..\\..\\b", "b"},
      {"T:\\..", ""},
      {"T:..\\x", "x"},
      {"T:\\Music\\.\\a.mp3", "Music/a.mp3"},
      {"T:\\Music\\..\\System\\", "System/"},
      {"T:/a/../../../b/./c", "b/c"},
      {"T:\\a\\\\b", "a/b"},
      // GBK "\x95\x5C" ends in a backslash byte that is no separator.
      {"T:\\..\\\x95\x5C\\..\\\x95\x5C.mp3", "\xE6\x98\x9E.mp3"},
  };
  for (const auto& c : cases) {
    const auto resolved = platform::ResolveAnsiPath(c.ansi);
    ASSERT_TRUE(resolved) << c.ansi;
    EXPECT_EQ(resolved->string(), std::string(c.below).empty() ? root.Path().string() : (root.Path() / c.below).string())
        << c.ansi;
  }
  platform::DriveTable::Instance().Map('T', {});
}

TEST(DriveTable, OtherPathsAreUsedAsTheyAre) {
  EXPECT_EQ(platform::ResolveAnsiPath("/tmp/a b.mp3"), fs::path("/tmp/a b.mp3"));
  EXPECT_FALSE(platform::ResolveAnsiPath("/tmp/\xFF"));  // not GBK
}

// Runs a test against the process's drive table with TUNELET_DRIVES set as
// it says, and puts the table and the variable back afterwards.
class DriveTableRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("TUNELET_DRIVES")) saved_ = value;
  }
  void TearDown() override {
    if (saved_)
      ::setenv("TUNELET_DRIVES", saved_->c_str(), 1);
    else
      ::unsetenv("TUNELET_DRIVES");
    platform::DriveTable::Instance().Refresh();
  }
  static void RefreshWith(const char* drives, const std::vector<platform::MountedVolume>& usb = {}) {
    ::setenv("TUNELET_DRIVES", drives, 1);
    platform::DriveTable::Instance().Refresh(usb);
  }
  // The table as "letter=root" items, USB volumes marked with a "*".
  static std::vector<std::string> Table() {
    std::vector<std::string> items;
    for (const auto& entry : platform::DriveTable::Instance().Entries())
      items.push_back(std::string(1, entry.letter) + (entry.usb ? "*=" : "=") + entry.root.string());
    return items;
  }

 private:
  std::optional<std::string> saved_;
};

using Items = std::vector<std::string>;

TEST_F(DriveTableRefresh, TakesTheLettersTheVariableNames) {
  struct Case {
    const char* drives;
    Items table;
  };
  const Case cases[] = {
      {"X=/srv/player;Y=/media/other", {"X=/srv/player", "Y=/media/other"}},
      {"t=/lower", {"T=/lower"}},
      {"V=/a=b;", {"V=/a=b"}},
      {"T=/first;T=/second", {"T=/second"}},
      // Items without a letter, an "=" or a folder are skipped.
      {";;bad;1=/digit;=/none;Q=;TT=/two;U=/kept", {"U=/kept"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    RefreshWith(c.drives);
    EXPECT_EQ(Table(), c.table) << c.drives;
  }
}

// A fixture mount table: block devices 8:N whose /sys/dev/block entries lead
// through a usb node, each mounted at a given folder.
class UsbSticks {
 public:
  void Mount(int minor, const std::string& mountPoint) {
    const std::string device = "8:" + std::to_string(minor);
    const fs::path node = sys_.Path() / "devices/usb1/1-1/host6/block/sdb" / ("sdb" + std::to_string(minor));
    fs::create_directories(node);
    fs::create_directories(sys_.Path() / "dev/block");
    if (!fs::exists(sys_.Path() / "dev/block" / device)) fs::create_directory_symlink(node, sys_.Path() / "dev/block" / device);
    lines_[minor] = std::to_string(40 + minor) + " 1 " + device + " / " + mountPoint + " rw - vfat /dev/sdb rw\n";
  }
  void Unmount(int minor) { lines_.erase(minor); }
  std::vector<platform::MountedVolume> Volumes() const {
    std::string mountInfo = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    for (const auto& [minor, line] : lines_) mountInfo += line;
    return platform::UsbMassStorageVolumes(mountInfo, sys_.Path() / "dev/block");
  }

 private:
  testsupport::TempDir sys_;
  std::map<int, std::string> lines_;
};

TEST_F(DriveTableRefresh, UsbVolumesTakeFreeLettersFromDAndKeepThemWhileMounted) {
  UsbSticks sticks;
  sticks.Mount(17, "/media/a");
  sticks.Mount(33, "/media/b");
  RefreshWith("D=/srv/player", sticks.Volumes());
  EXPECT_EQ(Table(), (Items{"D=/srv/player", "E*=/media/a", "F*=/media/b"}));

  // a goes away, c arrives: b keeps F, c takes the letter a left.
  sticks.Unmount(17);
  sticks.Mount(49, "/media/c");
  RefreshWith("D=/srv/player", sticks.Volumes());
  EXPECT_EQ(Table(), (Items{"D=/srv/player", "E*=/media/c", "F*=/media/b"}));

  // Once the variable frees D, the next new volume takes it; the others stay.
  sticks.Mount(65, "/media/d");
  RefreshWith("", sticks.Volumes());
  EXPECT_EQ(Table(), (Items{"D*=/media/d", "E*=/media/c", "F*=/media/b"}));
}

TEST_F(DriveTableRefresh, VolumesBeyondZGetNoLetter) {
  UsbSticks sticks;
  std::string drives;
  for (char letter = 'D'; letter <= 'Y'; ++letter) drives += std::string(1, letter) + "=/fixed;";
  sticks.Mount(17, "/media/last");
  sticks.Mount(33, "/media/none");
  RefreshWith(drives.c_str(), sticks.Volumes());
  const Items table = Table();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back(), "Z*=/media/last");
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const std::string& item) { return item.find('*') != std::string::npos; }), 1);
}

}  // namespace
