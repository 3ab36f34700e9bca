#include "core/glance/FileDeletion.h"

#include <unistd.h>

#include <cerrno>

namespace decklist {

FileDeletionResult DeleteFiles(std::span<const std::filesystem::path> paths) {
  FileDeletionResult result;
  for (const std::filesystem::path& path : paths) {
    if (::unlink(path.c_str()) == 0)
      result.deleted.push_back(path);
    else
      result.failed.push_back({path, errno});
  }
  return result;
}

}  // namespace decklist
