#include "core/import/EntryLocation.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/AsciiText.h"
#include "platform/DriveTable.h"

namespace decklist::desktop {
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

Location LocateWindowsDrivePath(std::string_view text) {
  const auto root = platform::DriveTable::Instance().RootOf(text[0]);
  if (!root) return UnresolvedReason::UnknownDrive;
  std::string rest = WithForwardSlashes(text.substr(2));
  rest.erase(0, rest.find_first_not_of('/'));
  return (*root / rest).lexically_normal();
}

Location LocatePathText(std::string_view text, const std::filesystem::path& listFolder) {
  if (StartsWithDriveLetter(text)) return LocateWindowsDrivePath(text);
  if (text.starts_with('/')) return std::filesystem::path(text).lexically_normal();
  if (text.starts_with('\\')) return UnresolvedReason::UnknownDrive;
  return (listFolder / WithForwardSlashes(text)).lexically_normal();
}

Location LocateFileUrl(const QUrl& url, const std::filesystem::path& listFolder) {
  if (!url.isValid()) return UnresolvedReason::InvalidLocation;
  if (!url.isLocalFile()) return UnresolvedReason::NotLocal;
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0) {
    return UnresolvedReason::NotLocal;
  }
  std::string path = url.path(QUrl::FullyDecoded).toStdString();
  if (path.empty()) return UnresolvedReason::InvalidLocation;
  // A Windows file URL (file:///C:/Music/a.mp3) has its drive behind a slash.
  if (path.starts_with('/') && StartsWithDriveLetter(std::string_view(path).substr(1))) path.erase(0, 1);
  return LocatePathText(path, listFolder);
}

QUrl ParseUrl(std::string_view text) {
  return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

Location LocatePathOrUrl(std::string_view text, const std::filesystem::path& listFolder) {
  if (!HasUrlScheme(text)) return LocatePathText(text, listFolder);
  if (platform::UpperCaseAscii(text.substr(0, text.find(':'))) != "FILE") return UnresolvedReason::NotLocal;
  return LocateFileUrl(ParseUrl(text), listFolder);
}

Location LocateUri(std::string_view text, const std::filesystem::path& listFolder) {
  // A Windows path where a URI belongs, as some writers put it.
  if (StartsWithDriveLetter(text)) return LocateWindowsDrivePath(text);
  const QUrl reference = ParseUrl(text);
  if (!reference.isValid()) return UnresolvedReason::InvalidLocation;
  if (!reference.isRelative()) return LocateFileUrl(reference, listFolder);
  const QUrl base = QUrl::fromLocalFile(QString::fromStdString(listFolder.string() + '/'));
  return LocateFileUrl(base.resolved(reference), listFolder);
}

}  // namespace decklist::desktop
