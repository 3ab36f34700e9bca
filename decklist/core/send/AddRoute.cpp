// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/AddRoute.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "core/copy/PlayerFileName.h"
#include "core/import/PlaylistFormat.h"
#include "core/send/SendPlan.h"
#include "core/tracks/IsMusicFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

namespace {

// Two different files would take one name in Music (FAT ignores ASCII case).
bool NamesCollide(const std::vector<FileToAdd>& files) {
  // Keyed by the case-folded name the file would get in Music, not its source name, so two names
  // that differ only before PlayerStemOf maps them also meet here.
  std::map<std::string, std::filesystem::path> byName;
  for (const FileToAdd& file : files) {
    const auto native = NativeOf(file);
    if (!native) continue;
    const std::string name = PlayerStemOf(*native).ansi + native->extension().string();
    const auto [earlier, first] = byName.emplace(AnsiPath(name).CaselessKey(), *native);
    std::error_code error;
    // The same file given twice is no collision. When `equivalent` cannot examine the files it
    // returns false, so the pair counts as different and the add goes as a batch.
    if (!first && !std::filesystem::equivalent(earlier->second, *native, error)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> NativeOf(const FileToAdd& file) {
  if (const auto* native = std::get_if<std::filesystem::path>(&file)) return *native;
  return std::get<AnsiPath>(file).ToNative();
}

AddRoute ChooseAddRoute(const std::vector<FileToAdd>& files, AddOrigin origin) {
  switch (origin) {
    case AddOrigin::kSingleFiles:
      return AddRoute::kAddEach;
    case AddOrigin::kBatch:
      return AddRoute::kSendBatch;
    case AddOrigin::kImport:
      return AddRoute::kImportPlaylist;
    case AddOrigin::kDrop:
    case AddOrigin::kFileDialog:
      break;
  }
  // Exactly one file: a playlist dropped together with other files is not imported but judged like
  // them below.
  if (origin == AddOrigin::kDrop && files.size() == 1) {
    const auto native = NativeOf(files.front());
    if (native && desktop::IsDesktopPlaylist(*native)) return AddRoute::kImportPlaylist;
  }
  // A file copied under a name not its own is told so in the batch's summary.
  const bool batch = std::any_of(files.begin(), files.end(), [](const FileToAdd& file) {
    const auto native = NativeOf(file);
    if (!native) return false;
    // A changed name matters only for music; any other file forces a batch only by needing
    // conversion.
    return NeedsConversion(*native) || (IsMusicFile(native->extension().string()) && PlayerStemOf(*native).changed);
  });
  // An empty `files` ends as kAddEach, and so does a file without a native path when nothing else
  // asks for a batch.
  return batch || NamesCollide(files) ? AddRoute::kSendBatch : AddRoute::kAddEach;
}

}  // namespace decklist::core::send
