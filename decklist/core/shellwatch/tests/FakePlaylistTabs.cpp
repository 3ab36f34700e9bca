/*
 * Keeps playlist tabs as in-memory tree widgets and writes them to real playlist files, so tests
 * can compare what a tab shows with what was saved. The rows are the only source for saving:
 * SaveList rebuilds the whole file from them. Reading the stored paths parses that file afresh, so
 * it reflects the last save and not later row changes. Tab numbers are used unchecked and must be
 * in range.
 */
#include "core/shellwatch/tests/FakePlaylistTabs.h"

#include "core/tracks/IsMusicFile.h"
#include "core/m3u/M3UFile.h"
#include "core/tracks/TrackRow.h"
#include "platform/AsciiText.h"

namespace decklist::testing {

void FakePlaylistTabs::AddTab(const std::string& caption, const std::string& fileAnsi) {
  auto list = std::make_unique<QTreeWidget>();
  list->setColumnCount(kTrackColumnCount);
  tabs_.push_back({caption, fileAnsi, std::move(list), 0});
}

void FakePlaylistTabs::AddRow(int tab, const std::string& pathAnsi) {
  QTreeWidget& list = *tabs_[tab].list;
  auto* row = new QTreeWidgetItem;
  SetRowText(*row, kColNumber, std::to_string(list.topLevelItemCount() + 1));
  // "T:\Music\a.mp3" gives "a.mp3". Without a separator find_last_of returns npos, and adding 1
  // wraps to 0, which keeps the whole path.
  SetRowText(*row, kColTitle, pathAnsi.substr(pathAnsi.find_last_of("\\:") + 1));
  SetRowText(*row, kColPath, pathAnsi);
  list.addTopLevelItem(row);
}

std::vector<std::string> FakePlaylistTabs::RowPaths(int tab) const {
  std::vector<std::string> paths;
  const QTreeWidget& list = *tabs_[tab].list;
  for (int i = 0; i < list.topLevelItemCount(); ++i) paths.push_back(RowText(*list.topLevelItem(i), kColPath));
  return paths;
}

std::vector<std::string> FakePlaylistTabs::StoredPaths(int tab) const {
  TM3uFile file(tabs_[tab].fileAnsi);
  std::vector<std::string> paths;
  for (const auto& item : file.Items) paths.push_back(item.Path);
  return paths;
}

bool FakePlaylistTabs::AddFile(int tab, const std::string& pathAnsi) {
  if (!IsMusicFile(pathAnsi)) return false;
  // Duplicates are found regardless of ASCII letter case, so "T:\A.MP3" is refused when "T:\a.mp3"
  // is listed.
  const std::string upper = platform::UpperCaseAscii(pathAnsi);
  for (const std::string& listed : RowPaths(tab)) {
    if (platform::UpperCaseAscii(listed) == upper) return false;
  }
  AddRow(tab, pathAnsi);
  return true;
}

void FakePlaylistTabs::SaveList(int tab) {
  TM3uFile file;
  const std::string upperDrive = platform::UpperCaseAscii(drive_);
  for (const std::string& path : RowPaths(tab)) {
    const size_t at = platform::UpperCaseAscii(path).find(upperDrive);
    std::string stored = path;
    // With drive "T:" the row "T:\Music\a.mp3" is stored as "\Music\a.mp3", while the row itself
    // keeps the drive.
    if (!drive_.empty() && at != std::string::npos) stored.erase(at, drive_.size());
    file.Items.push_back({-1, {}, stored});
  }
  file.SaveToFile(tabs_[tab].fileAnsi);
  ++tabs_[tab].saves;
}

}  // namespace decklist::testing
