// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/PlayerSpace.h"

#include <cerrno>

#include "core/check/DriveSpace.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Finds the mount root behind the drive's letter, measures its free space and compares the
// estimate with it, each step that fails ending in its own status.
SendStart CheckFreeSpace(const std::string& drive, std::uint64_t neededBytes) {
  SendStart start;
  const auto letter = platform::DriveLetterOf(drive);
  const auto root = letter ? platform::DriveTable::Instance().RootOf(*letter) : std::nullopt;
  if (!root) {
    start.status = SendStartStatus::kNoPlayer;
    return start;
  }
  const auto space = check::MeasureDriveSpace(*root);
  if (!space) {
    start.status = SendStartStatus::kSpaceUnknown;
    // Taken before any other call can overwrite errno.
    start.error = errno;
    return start;
  }
  start.neededBytes = neededBytes;
  start.freeBytes = space->freeBytes;
  // An exact fit is accepted: 100 bytes needed with 100 free leaves the status as it was.
  if (neededBytes > space->freeBytes) start.status = SendStartStatus::kNotEnoughSpace;
  return start;
}

}  // namespace decklist::core::send
