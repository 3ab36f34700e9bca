// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player check found, as lines or JSON.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/check/PlayerCheck.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// `result` is the check of the lists of the player on `drive` in tab
// order, as their files hold them; `root` is the drive's folder. Text:
//   capacity: total N bytes, free N bytes, music N bytes
//   missing: LIST: row NUMBER: PATH        (one per row naming no file)
//   unreadable: LIST                       (one per list whose file cannot be read)
//   unsearched: PATH                       (one per folder under Music that cannot be listed)
//   unlisted: PATH (N bytes)               (one per music file in no list)
//   N missing rows, N music files in no list[, N unreadable lists]   (or "nothing wrong")
// JSON: {"drive", "capacity": {"totalBytes", "freeBytes", "musicBytes"},
// "lists": [{"name", "missing": [{"number", "path"}], "unreadable"}],
// "unsearched": [PATH], "unlisted": [{"path", "bytes"}], "unlistedJudged",
// "problems"}. Row numbers are those `show` prints; file paths are escaped
// as EscapedPath escapes them.
void PrintCheck(std::ostream& out, const std::string& drive, const std::filesystem::path& root,
                const decklist::core::check::CheckResult& result, bool json);

// "2 missing rows, 1 music file in no list", or "nothing wrong".
std::string CheckVerdict(const decklist::core::check::CheckResult& result);

}  // namespace decklist::app::deckctl
