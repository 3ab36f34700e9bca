#pragma once
// Drive letters of the Windows world mapped onto folders. A path such as
// "X:\Music\a.mp3" resolves to "<root of X>/Music/a.mp3".
//
// Entries come from the environment variable TUNELET_DRIVES
// ("X=/srv/player;Y=/media/other", explicit and fixed) and from the mounted
// USB mass-storage volumes, each of which keeps its letter while it stays
// mounted. Tests may also map letters directly.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MountTable.h"

namespace platform {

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

  std::vector<DriveEntry> Entries() const;
  std::optional<std::filesystem::path> RootOf(char letter) const;

  // The folder a native path lies in, as "X:\..." ANSI text, when it lies
  // under a mapped drive; nullopt otherwise.
  std::optional<std::string> ToAnsiPath(const std::filesystem::path& native) const;

 private:
  DriveTable();
  ~DriveTable();
  struct State;
  std::unique_ptr<State> state_;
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

}  // namespace platform
