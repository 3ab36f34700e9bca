// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as they really are, every link followed, and whether one lies on
// the player: the rule for touching a file only where the player holds it.
#include <filesystem>
#include <optional>
#include <string>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

// realpath(3); nullopt (errno set) when the path cannot be followed.
std::optional<std::string> RealPathOf(const std::filesystem::path& path);

// Whether the real path `real` is `realRoot` or lies below it.
bool LiesUnder(const std::string& real, const std::string& realRoot);

}  // namespace decklist::core::check
