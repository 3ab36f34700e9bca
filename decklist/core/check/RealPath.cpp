// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/RealPath.h"

#include <climits>
#include <cstdlib>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

// Follows links with realpath and compares the results as plain text, so LiesUnder expects both
// arguments to be resolved already.
std::optional<std::string> RealPathOf(const std::filesystem::path& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

bool LiesUnder(const std::string& real, const std::string& realRoot) {
  if (real == realRoot || realRoot == "/") return real.starts_with('/');
  // The slash check keeps /mnt/player2 from counting as lying under /mnt/player.
  return real.starts_with(realRoot) && real.size() > realRoot.size() && real[realRoot.size()] == '/';
}

}  // namespace decklist::core::check
