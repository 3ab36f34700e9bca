// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target checks of a parsed list: each entry has a line, and
// each location either resolves to an absolute path or says why not.
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "core/import/EntryLocation.h"
#include "core/import/ParsedPlaylist.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

inline void LocateEveryEntry(const ParseResult& result) {
  const auto* list = std::get_if<ParsedPlaylist>(&result);
  if (list == nullptr) return;
  const ListPlace folder{"/lists", std::filesystem::path("/player")};
  for (const RawEntry& entry : list->entries) {
    if (entry.line == 0) std::abort();
    const Location location = list->locations == LocationKind::Uri ? LocateUri(entry.location, folder)
                                                                    : LocatePathOrUrl(entry.location, folder);
    if (const auto* path = std::get_if<std::filesystem::path>(&location); path && !path->is_absolute()) std::abort();
  }
}

}  // namespace decklist::core::desktop
