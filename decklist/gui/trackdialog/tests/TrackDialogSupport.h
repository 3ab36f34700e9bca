#pragma once
// What the dialog tests share: the cells of a list's rows, the tags as the
// tag library reads them, and ways to make a save fail.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/tags/TrackMetaEditor.h"
#include "core/tracks/TrackRow.h"
#include "testsupport/FileSizeLimit.h"

namespace decklist::testing {

// Every cell of a row, as its list shows it (GBK).
std::array<std::string, kTrackColumnCount> Cells(const TrackRow& row);

// The four tags as a fresh open through the tag library reads them (a
// session, which initialises the library, must live).
TrackTags ReadTags(const std::string& ansiPath);

// Ways to make a save fail that hold for root too. Each acts on the file
// before the save; what it returns is held while the save runs.
using SaveObstacle = std::unique_ptr<testsupport::FileSizeLimit>;
SaveObstacle Vanish(const std::filesystem::path& file);
SaveObstacle ReplaceByFolder(const std::filesystem::path& file);
// Files may not grow past half the track's size, so writing the rebuilt
// track stops half-way.
SaveObstacle LimitFileSize(const std::filesystem::path& file);

}  // namespace decklist::testing
