// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/DriveSpace.h"

#include <sys/statvfs.h>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

// Turns the block counts of statvfs into bytes; 1000 blocks of 4096 give 4096000. The counts are
// widened before multiplying, so the product is formed in 64 bits.
std::optional<DriveSpace> MeasureDriveSpace(const std::filesystem::path& root) {
  struct statvfs info {};
  if (::statvfs(root.c_str(), &info) != 0) return std::nullopt;
  const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  return DriveSpace{static_cast<std::uint64_t>(info.f_blocks) * unit, static_cast<std::uint64_t>(info.f_bavail) * unit};
}

}  // namespace decklist::core::check
