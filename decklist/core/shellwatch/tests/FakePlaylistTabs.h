#pragma once
// Playlist tabs over plain track lists for the shell watch tests: rows are
// added without reading tags, and SaveList writes each tab's own playlist
// file the way the main window does (paths without the player's drive).
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "gui/tracklist/PlaylistTabs.h"

namespace decklist::testing {

class FakePlaylistTabs : public PlaylistTabs {
 public:
  explicit FakePlaylistTabs(std::string drive) : drive_(std::move(drive)) {}

  // A tab captioned `caption` whose playlist file is `fileAnsi`.
  void AddTab(const std::string& caption, const std::string& fileAnsi);
  void SetPlayerDrive(std::string drive) { drive_ = std::move(drive); }
  void RemoveTab(int tab) { tabs_.erase(tabs_.begin() + tab); }
  // Appends a row for `pathAnsi` without any check.
  void AddRow(int tab, const std::string& pathAnsi);
  std::vector<std::string> RowPaths(int tab) const;
  // The paths as tab's playlist file holds them now.
  std::vector<std::string> StoredPaths(int tab) const;
  int SaveCount(int tab) const { return tabs_[tab].saves; }

  std::string PlayerDrive() const override { return drive_; }
  int TabCount() const override { return static_cast<int>(tabs_.size()); }
  std::string TabCaption(int tab) const override { return tabs_[tab].caption; }
  QTreeWidget* TrackList(int tab) const override { return tabs_[tab].list.get(); }
  bool AddFile(int tab, const std::string& pathAnsi) override;
  void SaveList(int tab) override;

 private:
  struct Tab {
    std::string caption;
    std::string fileAnsi;
    std::unique_ptr<QTreeWidget> list;
    int saves = 0;
  };
  std::string drive_;
  std::vector<Tab> tabs_;
};

}  // namespace decklist::testing
