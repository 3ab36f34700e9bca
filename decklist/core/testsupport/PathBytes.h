// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as their GBK bytes, so a test can set them beside plain strings.
#include <string>
#include <vector>

#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

inline std::vector<std::string> PathBytes(const std::vector<AnsiPath>& paths) {
  std::vector<std::string> bytes;
  bytes.reserve(paths.size());
  for (const AnsiPath& path : paths) bytes.push_back(path.Bytes());
  return bytes;
}

inline std::vector<AnsiPath> AnsiPaths(const std::vector<std::string>& bytes) {
  std::vector<AnsiPath> paths;
  paths.reserve(bytes.size());
  for (const std::string& path : bytes) paths.emplace_back(path);
  return paths;
}

}  // namespace decklist::core::testing
