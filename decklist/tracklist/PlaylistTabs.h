#pragma once
// What the dialogs that follow the player see of the main window's playlist
// tabs: tab i's caption, its track list, AddFile into it and SaveList of it.
// The main window implements it; tests may implement it over plain lists.
#include <QTreeWidget>
#include <string>

namespace decklist {

class PlaylistTabs {
 public:
  virtual ~PlaylistTabs() = default;
  // The player's drive, "H:", or empty without a player.
  virtual std::string PlayerDrive() const = 0;
  virtual int TabCount() const = 0;
  virtual std::string TabCaption(int tab) const = 0;  // GBK
  virtual QTreeWidget* TrackList(int tab) const = 0;
  // The track list's AddFile: true when a row was added.
  virtual bool AddFile(int tab, const std::string& pathAnsi) = 0;
  // Writes tab's rows into its own playlist file.
  virtual void SaveList(int tab) = 0;
};

}  // namespace decklist
