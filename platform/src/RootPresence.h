// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the folder a drive letter stands for is still that drive. What is
// recorded of a root when its entry is made is its device and whether it had
// to be a mount point: a USB volume always, a mapped folder when something
// was mounted on it. Once such a root is no longer a mount point, the folder
// left behind is not the drive, and a write there would make a player where
// none is.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform::detail {

// A root folder as seen at one moment.
struct RootObservation {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool mountPoint = false;
};

// What is kept of a root from when its entry was made.
struct RecordedRoot {
  std::optional<uint64_t> device;  // unknown while the folder was missing
  bool mountPoint = false;         // it must still be one
};

// nullopt unless a folder is there.
std::optional<RootObservation> ObserveRoot(const std::filesystem::path& folder);
// The same for a folder the caller has open.
std::optional<RootObservation> ObserveRoot(int folderFd);

// The record of a new entry. A folder missing then has no device recorded:
// it is the drive once it appears (a USB one once it is a mount point),
// until a refresh records it.
RecordedRoot RecordRoot(const std::filesystem::path& folder, bool usb);
// The record a refresh keeps: taken anew, unless the folder is missing or
// was a mount point that is no longer one, which leaves the old record (and
// the drive gone).
RecordedRoot RefreshRecord(const RecordedRoot& recorded, const std::filesystem::path& folder, bool usb);

// Whether the root seen now is still the drive that was recorded.
bool StillTheDrive(const RecordedRoot& recorded, const RootObservation& now);

// A letter's folder and what was recorded of it.
struct DriveRoot {
  std::filesystem::path folder;
  RecordedRoot recorded;
};

// How the drive's root looks now, when it is present.
std::optional<RootObservation> ObservePresent(const DriveRoot& root);

}  // namespace platform::detail
