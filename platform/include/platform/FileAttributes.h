// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows file attributes. On a FAT volume (what the player is) these are the
// real attribute bits; elsewhere read-only maps to the write permission bits,
// folders report FILE_ATTRIBUTE_DIRECTORY and regular files report archive.
// Asking never opens anything but a regular file or a folder, and never
// waits: a FIFO or a device answers from its status (archive).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AnsiFile;

inline constexpr uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr uint32_t kFileAttributeHidden = 0x02;
inline constexpr uint32_t kFileAttributeSystem = 0x04;
inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeArchive = 0x20;
inline constexpr uint32_t kFileAttributeNormal = 0x80;
inline constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// kInvalidFileAttributes when the file does not exist.
uint32_t GetFileAttributes(std::string_view ansiPath);
bool SetFileAttributes(std::string_view ansiPath, uint32_t attributes);
// The same on a file the caller has open: its path is not resolved again.
bool SetFileAttributes(const AnsiFile& file, uint32_t attributes);

// One match of a find-first/next walk.
struct FoundFile {
  std::string name;  // ANSI (GBK) name, without folder
  uint32_t attributes = 0;
  int64_t size = 0;
};

// Walks the entries of one folder matching a pattern such as
// "X:\System\*.m3u" ("*" and "?" wildcards, case-insensitive as on FAT).
// Like FindFirstFile, "." and ".." are not reported; entries whose name is
// not valid UTF-8 or has no GBK form are skipped.
class FileFinder {
 public:
  explicit FileFinder(std::string_view ansiPattern);
  ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // The next match, or nullopt at the end (or when the folder is missing).
  std::optional<FoundFile> Next();

 private:
  struct State;
  State* state_;
};

// Matches a name against a wildcard pattern, ignoring ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace platform
