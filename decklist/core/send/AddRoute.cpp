// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/AddRoute.h"

#include <algorithm>

#include "core/copy/PlayerFileName.h"
#include "core/import/PlaylistFormat.h"
#include "core/send/SendPlan.h"
#include "core/tracks/IsMusicFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

AddRoute ChooseAddRoute(const std::vector<std::filesystem::path>& files, AddOrigin origin) {
  if (origin == AddOrigin::kDrop && files.size() == 1 && desktop::IsDesktopPlaylist(files.front()))
    return AddRoute::kImportPlaylist;
  // A file copied under a name not its own is told so in the batch's summary.
  const bool batch = std::any_of(files.begin(), files.end(), [](const std::filesystem::path& file) {
    return NeedsConversion(file) || (IsMusicFile(file.extension().string()) && PlayerStemOf(file).changed);
  });
  return batch ? AddRoute::kSendBatch : AddRoute::kAddEach;
}

}  // namespace decklist::core::send
