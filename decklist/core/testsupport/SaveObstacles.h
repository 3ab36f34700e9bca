// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways to make a save of a track fail that hold for root too, and the four
// tags as a fresh open through the tag library reads them. Shared by the
// tests of the editor and of the track information dialog.
#include <filesystem>
#include <memory>
#include <string>

#include "core/tags/TagLibrarySession.h"
#include "testsupport/FileSizeLimit.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

// The four tags as `tags` reads them from the file now.
TrackTags ReadTags(const TagLibrarySession& tags, const std::string& ansiPath);

// Each acts on the file before the save; what it returns is held while the
// save runs.
using SaveObstacle = std::unique_ptr<testsupport::FileSizeLimit>;
SaveObstacle Vanish(const std::filesystem::path& file);
SaveObstacle ReplaceByFolder(const std::filesystem::path& file);
// Files may not grow past half the track's size, so writing the rebuilt
// track stops half-way.
SaveObstacle LimitFileSize(const std::filesystem::path& file);
// The file's mode takes no writes (its FAT read-only attribute is set).
SaveObstacle MakeReadOnly(const std::filesystem::path& file);

}  // namespace decklist::core::testing
