// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drive letters of the Windows world mapped onto folders. A path such as
// "X:\Music\a.mp3" resolves to "<root of X>/Music/a.mp3".
//
// Entries come from the environment variable TUNELET_DRIVES
// ("X=/srv/player;Y=/media/other", explicit and fixed) and from the mounted
// USB mass-storage volumes, each of which keeps its letter while it stays
// mounted. Tests may also map letters directly.
//
// A drive is present while its root is a folder that is still the drive:
// when an entry is made (Map, or a Refresh that finds it new) the root's
// device (st_dev) is recorded, and whether it is a mount point. A USB
// volume's root must stay a mount point, and so must a folder that was one
// when recorded; a root whose device changed, that is no longer a mount
// point, or that is gone counts as absent. For a plain folder the folder
// existing is enough, so one deleted and made again is present again. A
// Refresh records each root anew, except one that is missing or that was a
// mount point and is no longer one: that drive stays absent until something
// is mounted there again and a Refresh sees it, or the letter is mapped
// again. (A volume mounted anew often gets the device number the last one
// had: any volume mounted at a player's root counts as the player.) Path
// lookups treat an absent drive as unknown, so that no write makes the
// vanished player's folders anew.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MountTable.h"

namespace platform {

namespace detail {
struct DriveRoot;
}

enum class DriveStatus {
  Unmapped,  // no entry has the letter
  Present,
  Absent,    // mapped, but its root is gone, unmounted or another volume
};

// The outcome of creating a folder at a drive's root.
enum class FolderOutcome {
  Created,
  AlreadyThere,  // a folder of that name was there (a link to one is not)
  DriveAbsent,   // the letter is unknown or its drive is not present
  BadName,       // not one plain step: empty, ".", "..", a separator, not GBK
  Failed,        // the file system refused (`error`): a file of that name, a full volume
};

struct FolderCreation {
  FolderOutcome outcome = FolderOutcome::Failed;
  int error = 0;  // errno for Failed
};

struct DriveEntry {
  char letter = 0;             // upper-case 'A'..'Z'
  std::filesystem::path root;  // folder the drive stands for
  bool usb = false;            // a USB mass-storage volume
};

class DriveTable {
 public:
  static DriveTable& Instance();

  // Re-reads TUNELET_DRIVES and the mount table. Letters of volumes that are
  // still mounted are kept; new volumes take the first free letter from 'D'.
  void Refresh();
  // The same with the USB volumes given (a mount table read elsewhere).
  void Refresh(const std::vector<MountedVolume>& usbVolumes);

  // Explicit mapping (tests, demo). An empty root removes the letter.
  void Map(char letter, const std::filesystem::path& root);

  // Every entry, present or not.
  std::vector<DriveEntry> Entries() const;
  DriveStatus StatusOf(char letter) const;
  // The root of a present drive; nullopt for an unknown letter and for a
  // drive that is not present. Inside a DriveRootBatch on this thread, the
  // answer the batch first got for the letter.
  std::optional<std::filesystem::path> RootOf(char letter) const;

  // Creates one folder (the player's "Music") in the root of a present
  // drive: one step, never the folders above it, and never the root itself.
  // The root is opened and checked to be the drive before the folder is
  // made in it.
  FolderCreation CreateFolderAtRoot(char letter, std::string_view ansiName) const;

  // The folder a native path lies in, as "X:\..." ANSI text, when it lies
  // under a mapped drive; nullopt otherwise.
  std::optional<std::string> ToAnsiPath(const std::filesystem::path& native) const;

 private:
  friend class DriveRootBatch;
  friend bool AssignResolvedAnsiPath(std::string_view ansiPath, std::string& native);
  DriveTable();
  ~DriveTable();
  struct State;
  // Counts changes to the entries (Map, Refresh): a batch's answers hold
  // only for the entries they were taken from.
  uint64_t Generation() const;
  // RootOf as text appended to `out`; false (nothing appended) where RootOf
  // gives nullopt.
  bool AppendRootOf(char letter, std::string& out) const;
  // The entry a letter has, present or not.
  std::optional<detail::DriveRoot> EntryOf(char letter) const;
  std::unique_ptr<State> state_;
};

// A run of reads on one thread that checks each drive's root once. While
// one lives, the first RootOf of a letter on this thread (and with it every
// path lookup: ResolveAnsiPath, the files opened by ANSI path, in this
// library and in those that use it) looks at the root, and later lookups of
// that letter reuse the answer, until the table's entries change or the
// outermost batch ends. Loading a list's tracks would otherwise look at the
// root several times for every track. A batch is meant for reads: a write
// that must not land in a vanished player's folder checks outside one.
// Batches nest; inner ones share the outer one's answers.
class DriveRootBatch {
 public:
  DriveRootBatch();
  ~DriveRootBatch();
  DriveRootBatch(const DriveRootBatch&) = delete;
  DriveRootBatch& operator=(const DriveRootBatch&) = delete;
};

// The drive letter an ANSI path begins with ("X:..."), upper-cased; nullopt
// for a path off the drives.
std::optional<char> DriveLetterOf(std::string_view ansiPath);

// Resolves an ANSI (GBK) path to a native file-system path: the drive letter
// through the table, backslashes to slashes, GBK to UTF-8. On a drive, "."
// and ".." are resolved in the text and never climb above the drive's root
// ("T:\a\..\..\b" is "<root>/b"), as on Windows. nullopt when the letter
// is unknown or the text is not valid GBK.
std::optional<std::filesystem::path> ResolveAnsiPath(std::string_view ansiPath);
// The same as the native path's text, for the many look-ups of opening and
// looking at files: no std::filesystem::path is built to split it.
std::optional<std::string> ResolveAnsiPathText(std::string_view ansiPath);
// The same into `native`, which keeps its buffer from one call to the next
// (every file opened by ANSI path resolves one); false where the above
// gives nullopt, with `native` then unspecified.
bool AssignResolvedAnsiPath(std::string_view ansiPath, std::string& native);

}  // namespace platform
