// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/EntryLocation.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// "C:" at the start of a Windows path.
bool StartsWithDriveLetter(std::string_view text) { return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':'; }

// An RFC 3986 scheme and its colon. One letter before the colon is a drive.
bool HasUrlScheme(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(text[0])) return false;
  return std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
  });
}

std::string WithForwardSlashes(std::string_view text) {
  std::string slashed(text);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return slashed;
}

// `below` (a path from a drive's root, either slash) on the drive at `root`.
// As on Windows, ".." at the root stays at the root.
Location OnDrive(const std::optional<std::filesystem::path>& root, std::string_view below) {
  if (!root) return UnresolvedReason::UnknownDrive;
  std::string rest = WithForwardSlashes(below);
  rest.erase(0, rest.find_first_not_of('/'));
  std::filesystem::path path = *root;
  bool atRoot = true;
  for (const std::filesystem::path& step : std::filesystem::path(rest).lexically_normal()) {
    if (atRoot && step == "..") continue;
    atRoot = false;
    path /= step;
  }
  return path.lexically_normal();
}

Location LocateWindowsDrivePath(std::string_view text) {
  return OnDrive(platform::DriveTable::Instance().RootOf(text[0]), text.substr(2));
}

Location LocatePathText(std::string_view text, const ListPlace& place) {
  if (StartsWithDriveLetter(text)) return LocateWindowsDrivePath(text);
  if (text.starts_with('/')) return std::filesystem::path(text).lexically_normal();
  if (text.starts_with('\\')) return OnDrive(place.drive, text);
  return (place.folder / WithForwardSlashes(text)).lexically_normal();
}

// `path` lies at or below `root`, both absolute and normal.
bool LiesUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
  const auto relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

Location LocateFileUrl(const QUrl& url, const ListPlace& place) {
  if (!url.isValid()) return UnresolvedReason::InvalidLocation;
  if (!url.isLocalFile()) return UnresolvedReason::NotLocal;
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0) {
    return UnresolvedReason::NotLocal;
  }
  std::string path = url.path(QUrl::FullyDecoded).toStdString();
  if (path.empty()) return UnresolvedReason::InvalidLocation;
  // "%00" would cut the path short where the file system reads it.
  if (HasControlCharacter(path)) return UnresolvedReason::InvalidText;
  // A Windows file URL (file:///C:/Music/a.mp3) has its drive behind a slash.
  if (path.starts_with('/') && StartsWithDriveLetter(std::string_view(path).substr(1))) path.erase(0, 1);
  return LocatePathText(path, place);
}

QUrl ParseUrl(std::string_view text) {
  return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

// The real path of `path` (links resolved); nullopt when it cannot be had.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error) return std::nullopt;
  return real;
}

ListPlace PlaceOfListFolder(const std::filesystem::path& folder) {
  ListPlace place{folder.lexically_normal(), std::nullopt};
  const auto realFolder = RealPath(place.folder);
  // The deepest present root holding the list, by the paths as given or as they really are.
  for (const platform::DriveEntry& entry : platform::DriveTable::Instance().Entries()) {
    const auto root = platform::DriveTable::Instance().RootOf(entry.letter);
    if (!root) continue;
    const std::filesystem::path normal = root->lexically_normal();
    const auto realRoot = RealPath(normal);
    const bool holds =
        LiesUnder(place.folder, normal) || (realFolder && realRoot && LiesUnder(*realFolder, *realRoot));
    if (holds && (!place.drive || normal.native().size() > place.drive->native().size())) place.drive = normal;
  }
  return place;
}

Location LocatePathOrUrl(std::string_view text, const ListPlace& place) {
  if (!HasUrlScheme(text)) return LocatePathText(text, place);
  if (platform::UpperCaseAscii(text.substr(0, text.find(':'))) != "FILE") return UnresolvedReason::NotLocal;
  return LocateFileUrl(ParseUrl(text), place);
}

Location LocateUri(std::string_view text, const ListPlace& place) {
  // A Windows path where a URI belongs, as some writers put it.
  if (StartsWithDriveLetter(text) || text.starts_with('\\')) return LocatePathText(text, place);
  const QUrl reference = ParseUrl(text);
  if (!reference.isValid()) return UnresolvedReason::InvalidLocation;
  if (!reference.isRelative()) return LocateFileUrl(reference, place);
  const QUrl base = QUrl::fromLocalFile(QString::fromStdString(place.folder.string() + '/'));
  return LocateFileUrl(base.resolved(reference), place);
}

}  // namespace decklist::core::desktop
