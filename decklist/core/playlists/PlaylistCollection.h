// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The playlist files of the player: where they are, which to open, and
// reading, writing, creating, renaming and deleting them. It works on files
// and on the records its caller keeps (one M3uFileInfo per open list).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/m3u/M3UFile.h"
#include "core/playlists/ListInfos.h"
#include "platform/WriteFailure.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// The default playlist's display name and the extension of every playlist.
std::string DefaultListName();  // "我的播放列表" in GBK
inline constexpr std::string_view kListExtension = ".m3u";

enum class PlaylistSaveStatus {
  kSaved,
  kKeptUnread,     // not written: an unread list still empty, or a refused file
  kFailed,         // not written: `cause` says why
  kOutsidePlayer,  // the file is a link that leads off the player: not written
  kChanged,        // the file changed since it was read (another program wrote it): not written
};

struct PlaylistSaveResult {
  PlaylistSaveStatus status = PlaylistSaveStatus::kSaved;
  platform::WriteFailure cause = platform::WriteFailure::Other;  // of a failed save
  int systemError = 0;  // the errno behind a failed save, when the system gave one
  bool Failed() const {
    return status == PlaylistSaveStatus::kFailed || status == PlaylistSaveStatus::kOutsidePlayer ||
           status == PlaylistSaveStatus::kChanged;
  }
};
// A failed save for the errno value `systemError`.
PlaylistSaveResult FailedSave(int systemError);

class PlaylistCollection {
 public:
  // Sets the drive ("X:" or empty) and the playlist folder that goes with it.
  void SetPlayerDrive(std::string drive);
  const std::string& PlayerDrive() const { return playerDrive_; }
  const AnsiPath& ListFolder() const { return listFolder_; }

  AnsiPath DefaultListPath() const;
  // The playlist files to open, in tab order: the default list first (made
  // empty when missing), then every other "*.m3u" of the folder in the file
  // system's order. The default list is skipped there whatever the case of
  // its name, so it never opens twice.
  std::vector<AnsiPath> PlaylistPaths() const;

  struct OpenedList {
    M3uFileInfo info;
    std::vector<AnsiPath> trackPaths;  // on the player's drive, in file order
  };
  // Reads a playlist file; one that can't be read gives no tracks and a
  // record marked ReadFailed, and one beyond the bounds of a playlist is
  // also marked Refused.
  OpenedList Open(const AnsiPath& fullPath) const;
  // The entries a playlist file that Open could not take still names, on
  // the player's drive: every line that fits, however large the file (up to
  // kMaxSkimmedM3uFileBytes). A file that is not there names nothing;
  // nullopt when it cannot be read at all.
  std::optional<std::vector<AnsiPath>> SkimUnreadList(const AnsiPath& fullPath) const;

  // The playlist files that PlaylistPaths cannot give, because their names
  // have no GBK form ("Chill 😎.m3u", bytes that are no UTF-8): their paths
  // in the file system, in the folder's order. They open as no list, yet
  // they name files on the player.
  std::vector<std::string> ListFilesWithoutAnsiName() const;
  // SkimUnreadList for one of those files.
  std::optional<std::vector<AnsiPath>> SkimNamelessList(const std::string& nativePath) const;

  // Writes a list's row paths, without the drive, into its own file. A list
  // whose file could not be read and that is still empty is left unwritten,
  // a refused one always; a read-only file (its write bits or the FAT
  // read-only attribute) is a failed save that leaves the file as it is.
  // A file that is no longer the one read, unchanged (or that appeared
  // where none was read), is not written over: kChanged. A failed save
  // says why.
  PlaylistSaveResult Save(M3uFileInfo& info, const std::vector<AnsiPath>& rowPaths) const;

  enum class NameResult { Done, Ignored, Exists, Failed };
  // A new empty playlist named `name` in the playlist folder. Done: the file
  // was written and its path is in `createdPath`.
  NameResult Create(std::string_view name, AnsiPath& createdPath) const;
  // The same checks, for a list whose file its first save writes: Done with
  // the path in `path`, and nothing written.
  NameResult Reserve(std::string_view name, AnsiPath& path) const;
  // Renames a list's file and record. Ignored for the default list, the same
  // name or a name that is no valid file name; Failed (nothing changed) when
  // the file system refuses the rename.
  NameResult Rename(M3uFileInfo& info, std::string_view name) const;
  // Deletes a list's file (a failed delete is not reported); false, and
  // nothing done, for the default list.
  bool Delete(const M3uFileInfo& info) const;

  static bool IsDefaultList(const M3uFileInfo& info) { return info.Name == DefaultListName(); }
  // A playlist of that name exists, compared as the player's FAT file
  // system compares names (ASCII case ignored).
  bool ListExists(std::string_view name) const;

 private:
  AnsiPath ListPath(std::string_view name) const;
  std::optional<std::vector<AnsiPath>> SkimmedEntries(const TM3uFile& file, bool loaded) const;

  std::string playerDrive_;
  AnsiPath listFolder_;
};

}  // namespace decklist::core
