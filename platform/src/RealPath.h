// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// realpath(3) as a path: every symbolic link followed, "." and ".." gone.
#include <filesystem>
#include <optional>

namespace platform::detail {

// nullopt, with errno telling why, when some step of the path is missing or
// cannot be looked up.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path);

}  // namespace platform::detail
