#include "gui/trackdialog/tests/TrackDialogSupport.h"

#include <gtest/gtest.h>

#include "core/tracks/TrackRow.h"
#include "trackmeta/TrackMeta.h"

namespace decklist::testing {

TaggedPlayer::TaggedPlayer() { DllEnterPoint(kDllProcessAttach); }
TaggedPlayer::~TaggedPlayer() { DllEnterPoint(kDllProcessDetach); }

QTreeWidgetItem* AddTrackRow(QTreeWidget& list, const std::string& ansiPath) {
  auto* row = new QTreeWidgetItem(&list);
  SetRowText(*row, kColNumber, std::to_string(list.topLevelItemCount()));
  bool read = false;
  try {
    read = OpenMusicFile(ansiPath.c_str());
  } catch (const std::exception&) {
  }
  if (read) {
    SetRowText(*row, kColTitle, GetMusic_Title());
    SetRowText(*row, kColAlbum, GetMusic_Album());
    SetRowText(*row, kColArtist, GetMusic_Artist());
    SetRowText(*row, kColDuration, std::to_string(GetMusic_Duration()));
    SetRowText(*row, kColBitRate, std::to_string(GetMusic_BitRate()));
  } else {
    SetRowText(*row, kColTitle, ansiPath.substr(ansiPath.rfind('\\') + 1));
  }
  SetRowText(*row, kColPath, ansiPath);
  return row;
}

void SelectRow(QTreeWidget& list, int index) {
  list.setCurrentItem(list.topLevelItem(index), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
