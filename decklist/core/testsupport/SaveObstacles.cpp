// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/testsupport/SaveObstacles.h"

#include <gtest/gtest.h>
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

// Reads tags back for comparison and puts obstacles in the way of a save. LimitFileSize returns an
// object that must be kept alive through the save; the other obstacles change the path itself and
// return null.
TrackTags ReadTags(const TagLibrarySession& tags, const std::string& ansiPath) {
  const TagReadResult read = tags.Read(AnsiPath(ansiPath));
  EXPECT_EQ(read.status, TagReadStatus::kRead) << ansiPath;
  return {read.info.title, read.info.artist, read.info.album, read.info.track};
}

SaveObstacle Vanish(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  return nullptr;
}

// The file has to go first, since a folder cannot be created under a name that is taken.
SaveObstacle ReplaceByFolder(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  return nullptr;
}

// Half the present size is too little to write the file anew: for 10,000 bytes the limit is 5,000.
SaveObstacle LimitFileSize(const std::filesystem::path& file) {
  return std::make_unique<testsupport::FileSizeLimit>(std::filesystem::file_size(file) / 2);
}

SaveObstacle MakeReadOnly(const std::filesystem::path& file) {
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  return nullptr;
}

}  // namespace decklist::core::testing
