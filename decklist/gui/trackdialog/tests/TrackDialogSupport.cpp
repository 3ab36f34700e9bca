#include "gui/trackdialog/tests/TrackDialogSupport.h"

#include <gtest/gtest.h>

#include "trackmeta/TrackMeta.h"

namespace decklist::testing {

std::array<std::string, kTrackColumnCount> Cells(const TrackRow& row) {
  std::array<std::string, kTrackColumnCount> cells;
  for (int c = 0; c < kTrackColumnCount; ++c) cells[static_cast<size_t>(c)] = CellText(row, c);
  return cells;
}

TrackTags ReadTags(const std::string& ansiPath) {
  EXPECT_TRUE(OpenMusicFile(ansiPath.c_str())) << ansiPath;
  return {GetMusic_Title(), GetMusic_Artist(), GetMusic_Album(), GetMusic_Track()};
}

SaveObstacle Vanish(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  return nullptr;
}

SaveObstacle ReplaceByFolder(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  return nullptr;
}

SaveObstacle LimitFileSize(const std::filesystem::path& file) {
  return std::make_unique<testsupport::FileSizeLimit>(std::filesystem::file_size(file) / 2);
}

}  // namespace decklist::testing
