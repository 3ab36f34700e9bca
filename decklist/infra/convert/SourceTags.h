// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tags of a source file that a converted copy should carry, read with
// TagLib. The converter writes no tags into its output; the caller writes
// these onto the new file through the tag library.
#include <filesystem>
#include <optional>
#include <string>

namespace decklist::infra::convert {

struct SourceTags {
  std::string title;   // UTF-8; empty when the file has none
  std::string artist;
  std::string album;
  int track = 0;       // 0 when the file has none

  bool operator==(const SourceTags&) const = default;
};

// nullopt when the file is missing, not a regular file, or TagLib cannot
// read it; a readable file without tags gives empty values.
std::optional<SourceTags> ReadSourceTags(const std::filesystem::path& path);

}  // namespace decklist::infra::convert
