// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What reading a desktop playlist (M3U, M3U8, PLS, XSPF) yields, and the
// bounds it reads within. Texts are UTF-8; paths are native.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// A playlist larger than this is refused rather than read into memory.
inline constexpr std::size_t kMaxPlaylistBytes = 16 * 1024 * 1024;
// A line (in XSPF: an element's text) longer than this is refused: no path
// or title comes near it, so the file is not a playlist.
inline constexpr std::size_t kMaxLineBytes = 32 * 1024;
// More entries than any player holds; the bound keeps the memory a list of
// tiny lines would take within reason.
inline constexpr std::size_t kMaxPlaylistEntries = 100'000;

struct PlaylistEntry {
  std::filesystem::path path;  // absolute
  std::optional<std::string> title;
  std::optional<std::chrono::milliseconds> duration;
  bool operator==(const PlaylistEntry&) const = default;
};

enum class UnresolvedReason {
  InvalidText,      // bytes not valid in the file's encoding, or control characters
  InvalidLocation,  // a URL that does not parse
  NoLocation,       // an XSPF track without a location
  NotLocal,         // another URL scheme (http:) or a file URL of another host
  UnknownDrive,     // a drive letter not in the drive table, or a path from a drive's root without one
  FileMissing,
  NotAFile,         // a folder, device or FIFO
  Inaccessible,     // the file's folder cannot be searched
  LinkLoop,         // a symbolic link that leads back to itself
  MalformedKey,     // a PLS "File" key without a plain entry number ("File-1=")
  NumberTooLarge,   // a PLS entry number past what an entry number can be
  RepeatedNumber,   // a PLS entry number that a later "File" line names again
};

struct UnresolvedEntry {
  std::size_t line = 0;  // one-based
  std::string text;      // the location as written (invalid bytes replaced)
  UnresolvedReason reason = UnresolvedReason::InvalidText;
  bool operator==(const UnresolvedEntry&) const = default;
};

enum class ReadError {
  Unreadable,     // cannot be opened or read (systemError says why)
  NotAFile,       // a folder, device or FIFO
  TooLarge,       // more than kMaxPlaylistBytes
  LineTooLong,    // a line or element text past kMaxLineBytes
  TooManyEntries, // more than kMaxPlaylistEntries
  UnknownFormat,  // neither the extension nor the content names a known format
  Malformed,      // PLS without a [playlist] section, XSPF that is not well-formed
};

struct ReadFailure {
  ReadError error = ReadError::Unreadable;
  std::size_t line = 0;  // for LineTooLong and Malformed, where known
  int systemError = 0;   // errno for Unreadable
};

}  // namespace decklist::core::desktop
