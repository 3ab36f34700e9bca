// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The native paths of playlist rows ("T:\Music\a.mp3", GBK), resolved as
// platform::ResolveAnsiPath resolves them, for tens of thousands of rows:
// each drive's root is looked up in the drive table once, and a row's path
// is built as text, without std::filesystem::path parsing it into parts.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include "core/CoreNamespace.h"
#include "core/text/AnsiPath.h"

namespace decklist::core::check {

class RowPathResolver {
 public:
  // The row's native path into `native`, with "/" between names and no
  // "." or ".." parts; false when its drive is unknown or its text is not
  // valid GBK.
  bool Resolve(const AnsiPath& row, std::string& native);

 private:
  const std::optional<std::string>& RootOf(char letter);

  // Per drive letter: not asked yet, or the root (nullopt: not mapped).
  std::array<std::optional<std::optional<std::string>>, 26> roots_;
};

// `path` ("/"-separated) without empty, "." or ".." parts, as
// lexically_normal gives it; left as it is when it has none.
void NormalizeSlashes(std::string& path);

}  // namespace decklist::core::check
