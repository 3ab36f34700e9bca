// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every regular file in a folder and its sub-folders, with its size and
// kind, in one pass of openat/fstatat. Links to files are given as the files
// they name and marked as links; links to folders are not followed, and
// nesting is bounded, so a loop cannot hold the walk. A sub-folder that
// cannot be listed is noted and passed over: what lies in it is unknown,
// not absent.
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

inline constexpr int kMaxFolderDepth = 64;

struct WalkedFile {
  std::string relative;  // "sub/a.mp3": native bytes, "/" between names
  std::uint64_t size = 0;
  bool music = false;  // a name the player plays (IsMusicFileName)
  bool link = false;   // a link to a regular file, not the file itself
};

enum class WalkStatus { Done, Canceled, Unreadable };

struct WalkResult {
  WalkStatus status = WalkStatus::Done;
  std::vector<WalkedFile> files;
  std::vector<std::filesystem::path> unsearched;  // sub-folders that could not be listed
  std::filesystem::path failedPath;  // the folder (or entry) that failed, for Unreadable
  int systemError = 0;
};

// A folder that does not exist holds no files. The folder itself not being
// listable, or nesting deeper than kMaxFolderDepth (ELOOP), is Unreadable.
WalkResult WalkFolder(const std::filesystem::path& folder, std::stop_token stop);

}  // namespace decklist::core::check
