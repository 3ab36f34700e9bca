// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/DesktopPlaylist.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/import/EntryLocation.h"
#include "core/import/M3uReader.h"
#include "core/import/PlaylistFileBytes.h"
#include "core/import/PlaylistFormat.h"
#include "core/import/PlsReader.h"
#include "core/import/TextEncoding.h"
#include "core/import/XspfReader.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Turns a playlist file into tracks found on disk plus a list of entries that could not be used.
// ReadDesktopPlaylist loads the bytes, settles the format, lets ParseAs pick the reader, then
// resolves each raw entry with Locate and checks the result with TrackFileProblem. A problem with
// the list as a whole returns a ReadFailure, while a bad entry only lands in `unresolved`.
ParseResult ParseAs(PlaylistFormat format, std::string_view bytes) {
  switch (format) {
    case PlaylistFormat::M3u:
      return ParseM3u(bytes, std::nullopt);
    case PlaylistFormat::M3u8:
      return ParseM3u(bytes, TextEncoding::Utf8);
    case PlaylistFormat::Pls:
      return ParsePls(bytes);
    case PlaylistFormat::Xspf:
      return ParseXspf(bytes);
  }
  return ReadFailure{ReadError::UnknownFormat, 0, 0};
}

// Why the file at `path` cannot be taken, or nullopt when it is a regular
// file (links followed).
std::optional<UnresolvedReason> TrackFileProblem(const std::filesystem::path& path) {
  // A missing file can set `error` as well, so the type is tested first; otherwise it would be
  // reported as Inaccessible. A link whose target is gone also counts as missing.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return UnresolvedReason::FileMissing;
  if (error == std::errc::too_many_symbolic_link_levels) return UnresolvedReason::LinkLoop;
  if (error) return UnresolvedReason::Inaccessible;
  if (status.type() != std::filesystem::file_type::regular) return UnresolvedReason::NotAFile;
  return std::nullopt;
}

// Text validity is checked before anything else: a location with replaced bytes might resolve to a
// different file. `kind` matters because a percent sign is an escape in a URI but an ordinary
// character in a path.
Location Locate(const RawEntry& entry, LocationKind kind, const ListPlace& place) {
  if (!entry.validText || HasControlCharacter(entry.location)) return UnresolvedReason::InvalidText;
  if (entry.location.empty()) return UnresolvedReason::NoLocation;
  return kind == LocationKind::Uri ? LocateUri(entry.location, place) : LocatePathOrUrl(entry.location, place);
}

// The file's base name as text: UTF-8 as most file systems here name files,
// else the ANSI code page.
std::string NameOfFile(const std::filesystem::path& file) {
  // Only the last extension is dropped, so "a.b.m3u" gives "a.b". The lossy decoding at the end
  // means a name comes back even when both encodings fail.
  const std::string stem = file.stem().string();
  if (auto utf8 = DecodeText(stem, TextEncoding::Utf8)) return std::move(*utf8);
  if (auto ansi = DecodeText(stem, TextEncoding::Ansi)) return std::move(*ansi);
  return DecodeTextLossy(stem, TextEncoding::Utf8);
}

}  // namespace

DesktopPlaylistResult ReadDesktopPlaylist(const std::filesystem::path& file) {
  auto bytes = ReadPlaylistFileBytes(file);
  if (auto* failure = std::get_if<ReadFailure>(&bytes)) return *failure;
  const std::string& content = std::get<std::string>(bytes);
  // A text list in UTF-16 is read as the same text in UTF-8; XML reads its
  // own byte-order mark.
  const std::optional<std::string> utf8 = Utf16TextAsUtf8(content);
  // Detection looks at the converted text, since keywords in UTF-16 have a zero byte beside each
  // ASCII letter and would not match.
  const auto format = DetectPlaylistFormat(file, utf8 ? *utf8 : content);
  if (!format) return ReadFailure{ReadError::UnknownFormat, 0, 0};
  auto parsed = ParseAs(*format, utf8 && *format != PlaylistFormat::Xspf ? *utf8 : content);
  if (auto* failure = std::get_if<ReadFailure>(&parsed)) return *failure;
  auto& list = std::get<ParsedPlaylist>(parsed);

  // A relative `file` could have an empty parent path, so it is made absolute against the current
  // directory before the folder is taken.
  std::error_code error;
  const std::filesystem::path listFolder = std::filesystem::absolute(file, error).parent_path();
  if (error) return ReadFailure{ReadError::Unreadable, 0, error.value()};

  const ListPlace place = PlaceOfListFolder(listFolder);
  DesktopPlaylist playlist;
  playlist.name = list.name ? std::move(*list.name) : NameOfFile(file);
  for (RawEntry& raw : list.entries) {
    Location location = Locate(raw, list.locations, place);
    if (auto* path = std::get_if<std::filesystem::path>(&location)) {
      const auto problem = TrackFileProblem(*path);
      if (!problem) {
        playlist.entries.push_back({std::move(*path), std::move(raw.title), raw.duration});
        continue;
      }
      // From here on `location` holds a reason in either case, which the std::get below relies on.
      location = *problem;
    }
    // Locate only read `raw.location`, so the text as the list gave it can still be moved into the
    // report.
    playlist.unresolved.push_back({raw.line, std::move(raw.location), std::get<UnresolvedReason>(location)});
  }
  playlist.unresolved.insert(playlist.unresolved.end(), std::make_move_iterator(list.refused.begin()),
                             std::make_move_iterator(list.refused.end()));
  std::stable_sort(playlist.unresolved.begin(), playlist.unresolved.end(),
                   [](const UnresolvedEntry& a, const UnresolvedEntry& b) { return a.line < b.line; });
  return playlist;
}

}  // namespace decklist::core::desktop
