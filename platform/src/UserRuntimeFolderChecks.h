// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of UserRuntimeFolder that tests reach without the real /tmp.
#include <filesystem>
#include <optional>

namespace platform::detail {

// `folder` itself (no link followed) is a folder owned by this user that
// no one else may enter; errno ENOTDIR or EPERM when it is not.
bool IsPrivateFolder(const std::filesystem::path& folder);

// "decklist-<uid>" in `parent`, created 0700 when missing; nullopt, with
// errno set, unless it is this user's private folder.
std::optional<std::filesystem::path> PrivateFolderIn(const std::filesystem::path& parent);

// What UserRuntimeFolder gives for this XDG_RUNTIME_DIR (nullptr: unset)
// and this place of the fallback folder.
std::optional<std::filesystem::path> UserRuntimeFolderFrom(const char* xdgRuntimeDir,
                                                           const std::filesystem::path& fallbackParent);

}  // namespace platform::detail
