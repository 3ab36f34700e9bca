#pragma once
// The playlists of the player that the main window shows as tabs: the
// player's drive, the playlist folder and one record per tab (record i
// belongs to tab i). Everything here works on files and records only; the
// window adds and removes the tabs that go with the records.
#include <string>
#include <string_view>
#include <vector>

#include "ListInfos.h"

namespace decklist {

// The default playlist's display name and the extension of every playlist.
std::string DefaultListName();  // "我的播放列表" in GBK
inline constexpr std::string_view kListExtension = ".m3u";

class PlaylistCollection {
 public:
  std::string PlayerDrive;           // "X:" or empty
  std::string ListFolder;            // PlayerDrive + "\System\"
  std::vector<M3uFileInfo> ListInfos;

  // Sets the drive and the playlist folder that goes with it.
  void SetPlayerDrive(std::string drive);

  std::string DefaultListPath() const;
  // The playlist files to open, in tab order: the default list first (made
  // empty when missing), then every other "*.m3u" of the folder in the file
  // system's order. The default list is skipped there whatever the case of
  // its name, so it never opens twice.
  std::vector<std::string> PlaylistPaths() const;

  // Appends the record of a playlist file and reads the file. The entries'
  // paths come back on the player's drive, in file order; a file that can't
  // be read gives none and marks the record.
  std::vector<std::string> Open(std::string_view fullPath);

  enum class SaveResult { Saved, KeptUnread, Failed };
  // Writes list i's row paths, without the drive, into its own file. A list
  // whose file could not be read and that is still empty is left unwritten.
  SaveResult Save(size_t i, const std::vector<std::string>& rowPaths);

  enum class NameResult { Done, Ignored, Exists, Failed };
  // A new empty playlist named `name` in the playlist folder. Done: the file
  // was written and its path is in `createdPath` (the caller opens it).
  NameResult Create(std::string_view name, std::string& createdPath) const;
  // Renames list i. Ignored for the default list, the same name or a name
  // that is no valid file name; Failed (nothing changed) when the file
  // system refuses the rename.
  NameResult Rename(size_t i, std::string_view name);
  // Deletes list i's file and record; false for the default list.
  bool Delete(size_t i);

  bool IsDefaultList(size_t i) const { return i < ListInfos.size() && ListInfos[i].Name == DefaultListName(); }
  // A playlist of that name exists, compared as the player's FAT file
  // system compares names (ASCII case ignored).
  bool ListExists(std::string_view name) const;

 private:
  std::string ListPath(std::string_view name) const;
};

}  // namespace decklist
