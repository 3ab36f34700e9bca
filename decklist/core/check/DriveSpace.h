// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of the file system a folder lies on, and what is free on it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

struct DriveSpace {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;  // available to an ordinary user
};

// nullopt (errno set) when statvfs fails.
std::optional<DriveSpace> MeasureDriveSpace(const std::filesystem::path& root);

}  // namespace decklist::core::check
