/*
 * Sets up a temporary player for the dialog tests and turns its files into list rows and tag
 * values. PlayerFolder serves its directory as drive T:, Add copies a fixture in and returns a GBK
 * path, and Native turns such a path back for checks on disk. The tag library keeps one current
 * file: OpenMusicFile fills it and the GetMusic_ calls read it, so they must run before the next
 * open. A PlayerFolder has to be alive while its T: paths are in use.
 */
#include "PlayerFolder.h"

#include <gtest/gtest.h>

#include "TrackRow.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "trackmeta/TrackMeta.h"

namespace decklist::testing {

std::filesystem::path Fixture(FixtureFormat format, const std::string& name) {
  switch (format) {
    case FixtureFormat::kMpeg:
      return std::filesystem::path(MPEG_TEST_DATA_DIR) / name;
    case FixtureFormat::kOgg:
      return std::filesystem::path(OGG_TEST_DATA_DIR) / name;
    case FixtureFormat::kWma:
      return std::filesystem::path(WMA_TEST_DATA_DIR) / name;
  }
  return {};
}

// Music must exist before the first Add, because copy_file does not create parent directories.
PlayerFolder::PlayerFolder() {
  std::filesystem::create_directories(dir_.Path() / "Music");
  platform::DriveTable::Instance().Map('T', dir_.Path());
  DllEnterPoint(kDllProcessAttach);
}

// dir_ is destroyed after this body, so the library is detached and T: is unmapped while the
// directory still exists.
PlayerFolder::~PlayerFolder() {
  DllEnterPoint(kDllProcessDetach);
  platform::DriveTable::Instance().Map('T', {});
}

// copy_file throws when the target exists, so a name can be used once per folder.
std::string PlayerFolder::Add(const std::filesystem::path& fixture, const std::string& nameUtf8) {
  std::filesystem::copy_file(fixture, dir_.Path() / "Music" / nameUtf8);
  return Gbk("T:\\Music\\") + Gbk(nameUtf8.c_str());
}

std::filesystem::path PlayerFolder::Native(const std::string& ansiPath) const {
  const auto native = platform::ResolveAnsiPath(ansiPath);
  EXPECT_TRUE(native.has_value()) << ansiPath;
  return native.value_or(std::filesystem::path());
}

QTreeWidgetItem* AddTrackRow(QTreeWidget& list, const std::string& ansiPath) {
  auto* row = new QTreeWidgetItem(&list);
  // The row joined the list in its constructor, so the count includes it and the first row is
  // numbered 1.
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

std::string Gbk(const char* utf8) {
  const auto ansi = platform::Utf8ToAnsi(utf8);
  EXPECT_TRUE(ansi.has_value()) << utf8;
  return ansi.value_or(std::string());
}

}  // namespace decklist::testing
