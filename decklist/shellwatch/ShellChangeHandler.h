#pragma once
// What the shell watch does to the playlists, without a window: a rename
// gives every row holding the old path the new one, a deletion removes every
// row holding the path, and a new music file that no list holds yet is to be
// offered for a list. Lists that changed are written once the reports at
// hand are handled.
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PlaylistTabs.h"
#include "ShellReport.h"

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

  struct Outcome {
    std::optional<std::string> offer;  // a new music file no list holds
    bool changesLost = false;          // the watch missed some changes
  };
  // Applies the reports in order, then writes every list that changed.
  // Reports about another drive than the player's, or with codes other than
  // rename, create and delete, change nothing.
  Outcome ApplyReports(const std::vector<shellnotify::ShellReport>& reports);

  std::string PlayerDrive() const { return tabs_.PlayerDrive(); }
  std::vector<std::string> TabCaptions() const;
  // AddFile into the list the user picked, then writes that list whether or
  // not a row was added. The pick is tab `tab` captioned `caption` as the
  // lists were when offered; lists added or deleted since move the index, so
  // the caption decides, and a list that is gone gets nothing.
  void AddToList(int tab, const std::string& caption, const std::string& pathAnsi);

 private:
  using RowsByPath = std::unordered_map<std::string, std::vector<TrackRowRef>>;
  RowsByPath IndexRows() const;
  // Both note the tabs they changed in `changed`.
  static void RenameRows(RowsByPath& rows, const std::string& oldPath, const std::string& newPath,
                         std::set<int>& changed);
  void DeleteRows(RowsByPath& rows, const std::string& path, std::set<int>& changed);

  PlaylistTabs& tabs_;
};

}  // namespace decklist
