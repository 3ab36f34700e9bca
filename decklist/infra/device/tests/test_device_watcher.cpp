// SPDX-License-Identifier: GPL-3.0-or-later
// Arrival and removal events told from a mount table the test rewrites.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "infra/device/DeviceWatcher.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using decklist::infra::DeviceWatcher;
using decklist::infra::kDbtDeviceArrival;
using decklist::infra::kDbtDeviceRemoveComplete;

// Drives DeviceWatcher with a file in mountinfo format that each test rewrites. The kernel gives
// no notice for such a file, so the tests call CheckMountTable themselves after writing it. The
// signals arrive during that call and can be checked right after it.
const std::string kRoot = "21 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n";
const std::string kProc = "22 21 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n";
const std::string kStick = "40 21 8:17 / /media/u/STICK rw,nosuid shared:30 - vfat /dev/sdb1 rw\n";
const std::string kPlayer = "41 21 8:33 / /media/u/TUNELET rw,nosuid shared:31 - vfat /dev/sdc1 rw\n";
// Major number 0 marks this as no block device.
const std::string kTmpfs = "42 21 0:45 / /run/user/1000 rw shared:32 - tmpfs tmpfs rw\n";
// The same device as the stick, with /Music as its root instead of /. IsBlockDevice lets 8:17
// through, so the test relies on ParseMountInfo not to list it.
const std::string kBind = "43 21 8:17 /Music /srv/music rw shared:33 - vfat /dev/sdb1 rw\n";

std::vector<unsigned> Codes(const QSignalSpy& spy) {
  std::vector<unsigned> codes;
  for (const auto& arguments : spy) codes.push_back(arguments.at(0).toUInt());
  return codes;
}

TEST(DeviceWatcher, TellsVolumesThatCameAndWent) {
  struct Step {
    const char* what;
    std::string table;
    std::vector<unsigned> codes;
  };
  // Each step is compared with the table of the step before, so their order matters. The last one
  // removes both the player and the card, hence two removals.
  const std::vector<Step> steps = {
      {"unchanged", kRoot + kProc, {}},
      {"stick plugged in", kRoot + kProc + kStick, {kDbtDeviceArrival}},
      {"virtual file systems and bind mounts are no devices", kRoot + kProc + kStick + kTmpfs + kBind, {}},
      {"player plugged in", kRoot + kProc + kStick + kPlayer, {kDbtDeviceArrival}},
      {"stick pulled, another mounted at once", kRoot + kProc + kPlayer +
                                                    "44 21 8:49 / /media/u/CARD rw - vfat /dev/sdd1 rw\n",
       {kDbtDeviceRemoveComplete, kDbtDeviceArrival}},
      {"everything pulled", kRoot + kProc, {kDbtDeviceRemoveComplete, kDbtDeviceRemoveComplete}},
  };
  testsupport::TempDir dir;
  const std::string table = dir.File("mountinfo");
  // The table must exist before the watcher is built, since the constructor takes its baseline
  // from it.
  testsupport::WriteFileBytes(table, kRoot + kProc);
  DeviceWatcher watcher(table);
  QSignalSpy spy(&watcher, &DeviceWatcher::deviceChange);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    testsupport::WriteFileBytes(table, step.table);
    spy.clear();
    watcher.CheckMountTable();
    EXPECT_EQ(Codes(spy), step.codes);
  }
}

// A receiver probes the drive table; it must already hold the new state.
TEST(DeviceWatcher, RefreshesTheDriveTableBeforeTelling) {
  testsupport::TempDir dir, player;
  const std::string table = dir.File("mountinfo");
  testsupport::WriteFileBytes(table, kRoot);
  DeviceWatcher watcher(table);
  std::optional<std::filesystem::path> seen;
  // The lambda runs inside the emit, so it sees the drive table as a receiver would at that
  // moment.
  QObject::connect(&watcher, &DeviceWatcher::deviceChange,
                   [&] { seen = platform::DriveTable::Instance().RootOf('W'); });

  // Set only after the watcher exists, so that drive W appears between its two readings. The mount
  // line added below merely causes a signal; its mount point is not the folder W stands for.
  setenv("TUNELET_DRIVES", ("W=" + player.Path().string()).c_str(), 1);
  testsupport::WriteFileBytes(table, kRoot + kPlayer);
  watcher.CheckMountTable();
  unsetenv("TUNELET_DRIVES");
  // The drive table is shared by the whole process, so W is taken out again before other tests
  // run.
  platform::DriveTable::Instance().Refresh();
  EXPECT_EQ(seen, player.Path());
}

// A table that cannot be read for a moment must not look like every
// volume pulled out.
TEST(DeviceWatcher, AnUnreadableMountTableChangesNothing) {
  testsupport::TempDir dir;
  const std::string table = dir.File("mountinfo");
  testsupport::WriteFileBytes(table, kRoot + kStick);
  DeviceWatcher watcher(table);
  QSignalSpy spy(&watcher, &DeviceWatcher::deviceChange);
  std::filesystem::remove(table);
  watcher.CheckMountTable();
  EXPECT_TRUE(spy.isEmpty());
  testsupport::WriteFileBytes(table, kRoot);
  watcher.CheckMountTable();
  // The baseline still holds the stick from before the failed reading, so its removal is told now,
  // once.
  EXPECT_EQ(Codes(spy), std::vector<unsigned>{kDbtDeviceRemoveComplete});
}

}  // namespace
