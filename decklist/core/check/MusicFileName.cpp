// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/MusicFileName.h"

#include <algorithm>
#include <array>

#include "platform/AsciiText.h"
#include "platform/TemporaryFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core::check {
namespace {

// Judges a file by its name alone and folds ASCII case for path comparison, without touching the
// disk. IsMusicFileName upper-cases the extension before the look-up, so entries here must be
// upper case and include the dot.
constexpr std::array<std::string_view, 6> kMusicExtensions{".MP3", ".MP2", ".MP1", ".WMA", ".OGG", ".WAV"};

}  // namespace

bool IsMusicFileName(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string_view fileName = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // A converted track under its temporary name is not on the player yet.
  if (platform::IsTemporaryFileName(fileName)) return false;
  // The last dot counts: "a.mp3.txt" gives ".TXT" and is refused. A dot in a folder name, as in
  // "x.mp3/readme", was cut off above.
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = platform::UpperCaseAscii(fileName.substr(dot));
  return std::find(kMusicExtensions.begin(), kMusicExtensions.end(), extension) != kMusicExtensions.end();
}

std::string FatComparisonKey(std::string_view path) { return platform::UpperCaseAscii(path); }

void MakeFatComparisonKey(std::string& path) { std::transform(path.begin(), path.end(), path.begin(), platform::UpperAscii); }

}  // namespace decklist::core::check
