#pragma once
// What the dialog tests share: a temporary player with the tag library
// initialised, track lists whose rows are filled the way the main window
// fills them, and ways to make a save fail.
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "core/text/AnsiPath.h"
#include "core/testing/TempPlayer.h"
#include "core/tags/TrackMetaEditor.h"
#include "testsupport/FileSizeLimit.h"

namespace decklist::testing {

// A temporary player with the tag library initialised for its life.
class TaggedPlayer : public TempPlayer {
 public:
  TaggedPlayer();
  ~TaggedPlayer();
};

// Appends a row for the track as the track list shows it: number, title,
// album, artist, duration and bit rate as the tag library reads them, path.
QTreeWidgetItem* AddTrackRow(QTreeWidget& list, const std::string& ansiPath);
void SelectRow(QTreeWidget& list, int index);

// The four tags as a fresh open through the tag library reads them.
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
