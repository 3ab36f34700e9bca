#pragma once
// Every regular file in a folder and its sub-folders, with its size, in one
// pass of openat/fstatat. Links to files count as the files they name;
// links to folders are not followed, and nesting is bounded, so a loop
// cannot hold the walk.
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace decklist::check {

inline constexpr int kMaxFolderDepth = 64;

struct WalkedFile {
  std::string relative;  // "sub/a.mp3": native bytes, "/" between names
  std::uint64_t size = 0;
};

enum class WalkStatus { Done, Canceled, Unreadable };

struct WalkResult {
  WalkStatus status = WalkStatus::Done;
  std::vector<WalkedFile> files;
  std::filesystem::path failedPath;  // the folder (or entry) that failed, for Unreadable
  int systemError = 0;
};

// A folder that does not exist holds no files. A folder that cannot be
// listed, or nesting deeper than kMaxFolderDepth (ELOOP), is Unreadable.
WalkResult WalkFolder(const std::filesystem::path& folder, std::stop_token stop);

}  // namespace decklist::check
