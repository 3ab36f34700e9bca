#include "core/send/AddRoute.h"

#include <algorithm>

#include "core/import/PlaylistFormat.h"
#include "core/send/SendPlan.h"

namespace decklist::send {

AddRoute ChooseAddRoute(const std::vector<std::filesystem::path>& files, AddOrigin origin) {
  if (origin == AddOrigin::kDrop && files.size() == 1 && desktop::IsDesktopPlaylist(files.front()))
    return AddRoute::kImportPlaylist;
  const bool converts = std::any_of(files.begin(), files.end(), [](const auto& file) { return NeedsConversion(file); });
  return converts ? AddRoute::kSendBatch : AddRoute::kAddEach;
}

}  // namespace decklist::send
