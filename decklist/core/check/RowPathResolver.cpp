// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/RowPathResolver.h"

#include <algorithm>
#include <filesystem>

#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::check {
namespace {

// Turns row paths into native paths by joining text. Resolve sends a path that begins with a
// letter and a colon through RootOf, which caches each drive's root, and hands other text to
// platform::ResolveAnsiPath. Both ways end in NormalizeSlashes, which builds a filesystem path
// only when a part needs removing.
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when a part between slashes is empty, "." or "..".
bool HasPartToNormalize(std::string_view path) {
  std::size_t start = path.starts_with('/') ? 1 : 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // A trailing slash leaves an empty last part, which does not count: "/a/" stays as it is,
    // while "/a//b" is normalized.
    if ((part.empty() && end != path.size()) || part == "." || part == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void NormalizeSlashes(std::string& path) {
  if (HasPartToNormalize(path)) path = std::filesystem::path(path).lexically_normal().native();
}

const std::optional<std::string>& RowPathResolver::RootOf(char letter) {
  auto& root = roots_[static_cast<std::size_t>(platform::UpperAscii(letter) - 'A')];
  if (!root) {
    const auto native = platform::DriveTable::Instance().RootOf(letter);
    // The outer optional is set even for an unmapped drive, so an unknown letter is not looked up
    // again for later rows.
    root = native ? std::optional<std::string>(native->native()) : std::nullopt;
    // Rows add "/" and their names; "/" alone becomes empty and stays the root.
    if (*root) {
      while (!(*root)->empty() && (*root)->back() == '/') (*root)->pop_back();
    }
  }
  return *root;
}

bool RowPathResolver::Resolve(const AnsiPath& rowPath, std::string& native) {
  const std::string_view row = rowPath.Bytes();
  // A GBK text whose first byte is an ASCII letter starts with that letter.
  if (row.size() < 2 || !IsAsciiLetter(row[0]) || row[1] != ':') {
    const auto resolved = platform::ResolveAnsiPath(row);
    if (!resolved) return false;
    native = resolved->native();
  } else {
    const auto& root = RootOf(row[0]);
    auto rest = platform::AnsiToUtf8(row.substr(2));
    if (!root || !rest) return false;
    std::replace(rest->begin(), rest->end(), '\\', '/');
    // For "T:" or "T:\" no name follows and the search gives npos; the minimum keeps the append
    // position within the text.
    const std::size_t firstName = std::min(rest->size(), rest->find_first_not_of('/'));
    native = *root;
    native += '/';
    native.append(*rest, firstName);
  }
  NormalizeSlashes(native);
  return true;
}

}  // namespace decklist::core::check
