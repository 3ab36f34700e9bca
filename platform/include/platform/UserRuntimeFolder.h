// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder only this user can reach, for the files of a running program
// that must not be another user's to take: the single-instance lock, and a
// local socket beside it by which a second copy asks the running one to come
// to the front.
#include <filesystem>
#include <optional>

namespace platform {

// $XDG_RUNTIME_DIR when it is set and is a folder of this user's that no
// one else may enter; otherwise /tmp/decklist-<uid>, created 0700. nullopt,
// with errno telling why, when that folder is not this user's own private
// folder (another user's, a link, open to others: ENOTDIR or EPERM) or
// cannot be made.
std::optional<std::filesystem::path> UserRuntimeFolder();

}  // namespace platform
