// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mounted file systems of this process, and which of them sit on a USB
// mass-storage device.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MountedVolume {
  std::filesystem::path mountPoint;
  std::string device;      // major:minor
  std::string fileSystem;  // e.g. "vfat"
};

// Parses mountinfo text (see proc(5)); mounts of a sub-folder of a volume
// (bind mounts) are left out.
std::vector<MountedVolume> ParseMountInfo(std::string_view text);

// Mounted volumes whose block device resolves through a USB device under
// `sysDevBlock` (normally /sys/dev/block).
std::vector<MountedVolume> UsbMassStorageVolumes(std::string_view mountInfoText,
                                                 const std::filesystem::path& sysDevBlock);

// Reads /proc/self/mountinfo and /sys/dev/block.
std::vector<MountedVolume> CurrentUsbMassStorageVolumes();

}  // namespace platform
