#pragma once
// What the player check found, as lines or JSON.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/check/PlayerCheck.h"
#include "core/session/PlayerSession.h"

namespace deckctl {

// `result` is the check of the session's lists in tab order; `root` is the
// drive's folder. Text:
//   capacity: total N bytes, free N bytes, music N bytes
//   missing: LIST: row NUMBER: PATH        (one per row naming no file)
//   unlisted: PATH (N bytes)               (one per music file in no list)
//   N missing rows, N music files in no list   (or "nothing wrong")
// JSON: {"drive", "capacity": {"totalBytes", "freeBytes", "musicBytes"},
// "lists": [{"name", "missing": [{"number", "path"}]}], "unlisted":
// [{"path", "bytes"}], "problems"}. Row numbers are those `show` prints.
void PrintCheck(std::ostream& out, const decklist::PlayerSession& session, const std::filesystem::path& root,
                const decklist::check::CheckResult& result, bool json);

// "2 missing rows, 1 music file in no list", or "nothing wrong".
std::string CheckVerdict(const decklist::check::CheckResult& result);

}  // namespace deckctl
