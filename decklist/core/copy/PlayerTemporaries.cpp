// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copy/PlayerTemporaries.h"

#include <algorithm>
#include <system_error>

#include "platform/DriveTable.h"
#include "platform/TemporaryFile.h"
#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Finds the player's root, then clears stale temporaries from two folders below it and adds up the
// counts. The root is made canonical first, and each folder is resolved through its links and
// compared with that root before anything in it is deleted. A path that cannot be resolved, such
// as a missing folder, counts as zero.
bool LiesUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
  // Compares whole path components: "/mnt/player2" does not lie under "/mnt/player", though its
  // text starts the same. The root itself counts as lying under it.
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

std::size_t RemoveInPlayerFolder(const std::filesystem::path& root, std::string_view name,
                                 platform::TemporarySearch search) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(root / name, error);
  if (error || !LiesUnder(folder, root)) return 0;
  return platform::RemoveStaleTemporaries(folder, search);
}

}  // namespace

std::size_t RemovePlayerTemporaries(const std::filesystem::path& driveRoot) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(driveRoot, error);
  if (error) return 0;
  return RemoveInPlayerFolder(root, PlayerLayout::kListFolderName, platform::TemporarySearch::FolderOnly) +
         RemoveInPlayerFolder(root, PlayerLayout::kMusicFolderName, platform::TemporarySearch::WithSubfolders);
}

std::size_t RemovePlayerTemporariesOnDrive(std::string_view drive) {
  if (drive.empty()) return 0;
  const auto root = platform::DriveTable::Instance().RootOf(drive.front());
  return root ? RemovePlayerTemporaries(*root) : 0;
}

}  // namespace decklist::core
