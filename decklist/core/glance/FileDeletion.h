#pragma once
// Deleting files the user chose on the player: each path is unlinked, which
// removes a file or a link but never a folder or what a link points to.
#include <filesystem>
#include <span>
#include <vector>

namespace decklist {

struct FileDeletionFailure {
  std::filesystem::path path;  // native
  int systemError = 0;         // errno
};

struct FileDeletionResult {
  std::vector<std::filesystem::path> deleted;  // in the order given
  std::vector<FileDeletionFailure> failed;
};

FileDeletionResult DeleteFiles(std::span<const std::filesystem::path> paths);

}  // namespace decklist
