#pragma once
// What the shell watch does to the playlists, without a window: a rename
// gives every row holding the old path the new one, a deletion removes every
// row holding the path, and a new music file that no list holds yet is to be
// offered for a list. Lists that changed are written once the reports at
// hand are handled.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlaylistTabs.h"

class QTreeWidgetItem;

namespace decklist {

class ShellChangeHandler {
 public:
  explicit ShellChangeHandler(PlaylistTabs& tabs) : tabs_(tabs) {}

  struct TrackRowRef {
    int tab = 0;
    QTreeWidgetItem* row = nullptr;
  };
  // The first row, over all tabs in order, whose path equals `pathAnsi`
  // exactly (letter case included).
  std::optional<TrackRowRef> FindTrackRow(const std::string& pathAnsi) const;

  // Applies one report to the rows; returns the path to offer when it tells
  // of a new music file on the player that no list holds. Reports about
  // other drives, or with other codes, change nothing.
  std::optional<std::string> Apply(long event, const std::string& oldPath, const std::string& newPath);
  // Writes every list that Apply changed since the last call.
  void SaveChangedLists();

  std::vector<std::string> TabCaptions() const;
  // AddFile into tab's list, then writes that list whether or not a row was
  // added.
  void AddToList(int tab, const std::string& pathAnsi);

 private:
  void RenameRows(const std::string& oldPath, const std::string& newPath);
  void DeleteRows(const std::string& path);

  PlaylistTabs& tabs_;
  std::set<int> changedTabs_;
};

}  // namespace decklist
