// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MountTable.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks that mount information is parsed into volumes and that those on USB disks are picked out.
// A temporary folder imitates the system's device tree, so the result does not depend on the disks
// of the machine.
TEST(MountTable, ParsesMountInfoAndFindsUsbVolumes) {
  testsupport::TempDir sys;
  // /sys/dev/block/MAJ:MIN links into the device tree; a USB disk sits below a usbN node.
  fs::create_directories(sys.Path() / "devices/pci0000:00/usb1/1-1/host6/block/sdb/sdb1");
  fs::create_directories(sys.Path() / "devices/pci0000:00/ata1/host0/block/sda/sda1");
  fs::create_directories(sys.Path() / "dev/block");
  fs::create_directory_symlink(sys.Path() / "devices/pci0000:00/usb1/1-1/host6/block/sdb/sdb1",
                               sys.Path() / "dev/block/8:17");
  fs::create_directory_symlink(sys.Path() / "devices/pci0000:00/ata1/host0/block/sda/sda1",
                               sys.Path() / "dev/block/8:1");
  // The kernel writes a space in a mount point as the octal escape \040, which the parser must
  // turn back.
  const std::string mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 8:17 / /media/user/TUNELET\\040A rw,nosuid shared:20 - vfat /dev/sdb1 rw,fmask=0022\n"
      "41 22 8:17 /sub /mnt/bind rw - vfat /dev/sdb1 rw\n"
      "garbage line\n";

  const auto all = platform::ParseMountInfo(mountInfo);
  // Two of four lines remain: the bind mount, whose root is /sub and not /, and the garbage line
  // are dropped.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].mountPoint, fs::path("/media/user/TUNELET A"));
  EXPECT_EQ(all[1].fileSystem, "vfat");

  const auto usb = platform::UsbMassStorageVolumes(mountInfo, sys.Path() / "dev/block");
  // 8:17 links below usb1 and stays; 8:1 links below ata1 and goes.
  ASSERT_EQ(usb.size(), 1u);
  EXPECT_EQ(usb[0].device, "8:17");
}

}  // namespace
