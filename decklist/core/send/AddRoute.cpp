// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/AddRoute.h"

#include <algorithm>

#include "core/copy/PlayerFileName.h"
#include "core/import/PlaylistFormat.h"
#include "core/send/SendPlan.h"
#include "core/tracks/IsMusicFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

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
  if (origin == AddOrigin::kDrop && files.size() == 1) {
    const auto native = NativeOf(files.front());
    if (native && desktop::IsDesktopPlaylist(*native)) return AddRoute::kImportPlaylist;
  }
  // A file copied under a name not its own is told so in the batch's summary.
  const bool batch = std::any_of(files.begin(), files.end(), [](const FileToAdd& file) {
    const auto native = NativeOf(file);
    if (!native) return false;
    return NeedsConversion(*native) || (IsMusicFile(native->extension().string()) && PlayerStemOf(*native).changed);
  });
  return batch ? AddRoute::kSendBatch : AddRoute::kAddEach;
}

}  // namespace decklist::core::send
