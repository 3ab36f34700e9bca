#pragma once
// What the dialog tests share: a temporary player folder mapped as drive T:
// holding copies of the format fixtures, the tag library initialised for
// the test, and track lists whose rows are filled the way the main window
// fills them.
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "TrackMetaEditor.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace decklist::testing {

enum class FixtureFormat { kMpeg, kOgg, kWma };
std::filesystem::path Fixture(FixtureFormat format, const std::string& name);

class PlayerFolder {
 public:
  PlayerFolder();
  ~PlayerFolder();
  PlayerFolder(const PlayerFolder&) = delete;
  PlayerFolder& operator=(const PlayerFolder&) = delete;

  // Copies a fixture into the player's Music folder under nameUtf8 and
  // returns its ANSI path "T:\Music\...".
  std::string Add(const std::filesystem::path& fixture, const std::string& nameUtf8);
  // The native path of an ANSI path on drive T:.
  std::filesystem::path Native(const std::string& ansiPath) const;

 private:
  testsupport::TempDir dir_;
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

// GBK text of a UTF-8 literal.
std::string Gbk(const char* utf8);

}  // namespace decklist::testing
