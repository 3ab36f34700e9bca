// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootPresence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

namespace platform::detail {
namespace {

// statx of `path` relative to `dirFd`; an empty path is the folder `dirFd`
// itself.
std::optional<RootObservation> ObserveAt(int dirFd, const char* path) {
  const int flags = path[0] == '\0' ? AT_EMPTY_PATH : 0;
  struct statx stx {};
  if (::statx(dirFd, path, flags, STATX_TYPE | STATX_INO, &stx) != 0 || !S_ISDIR(stx.stx_mode)) return std::nullopt;
  RootObservation seen{makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino, false};
  if (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
    seen.mountPoint = (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return seen;
  }
  // Kernels before 5.8 do not say; a folder on another device than its
  // parent is a mount point (a bind mount within one volume goes unseen).
  const std::string parent = path[0] == '\0' ? std::string("..") : std::string(path) + "/..";
  struct stat above {};
  if (::fstatat(dirFd, parent.c_str(), &above, 0) == 0)
    seen.mountPoint = above.st_dev != seen.device || above.st_ino == seen.inode;
  return seen;
}

RecordedRoot RecordOf(const RootObservation& seen, bool usb) { return {seen.device, seen.mountPoint || usb}; }

}  // namespace

std::optional<RootObservation> ObserveRoot(const std::filesystem::path& folder) {
  return folder.empty() ? std::nullopt : ObserveAt(AT_FDCWD, folder.c_str());
}

std::optional<RootObservation> ObserveRoot(int folderFd) { return ObserveAt(folderFd, ""); }

RecordedRoot RecordRoot(const std::filesystem::path& folder, bool usb) {
  const auto seen = ObserveRoot(folder);
  return seen ? RecordOf(*seen, usb) : RecordedRoot{std::nullopt, usb};
}

RecordedRoot RefreshRecord(const RecordedRoot& recorded, const std::filesystem::path& folder, bool usb) {
  const auto seen = ObserveRoot(folder);
  if (!seen || (recorded.mountPoint && !seen->mountPoint)) return recorded;
  return RecordOf(*seen, usb);
}

bool StillTheDrive(const RecordedRoot& recorded, const RootObservation& now) {
  return (!recorded.device || now.device == *recorded.device) && (now.mountPoint || !recorded.mountPoint);
}

std::optional<RootObservation> ObservePresent(const DriveRoot& root) {
  auto seen = ObserveRoot(root.folder);
  if (!seen || !StillTheDrive(root.recorded, *seen)) return std::nullopt;
  return seen;
}

}  // namespace platform::detail
