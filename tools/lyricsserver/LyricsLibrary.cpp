// SPDX-License-Identifier: GPL-3.0-or-later
#include "LyricsLibrary.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include "core/text/QtAnsi.h"
#include "core/lyrics/SearchRequest.h"

namespace lyricsserver {
namespace {

// Finds lyrics by file name, reads single files back and renders hits as an XML reply. Search
// words come in as GBK, are compared as QString and go out as GBK again, which suits the GB2312
// declaration of the reply. The link of a hit carries its percent-encoded file name, and Read
// takes that name once decoded. Nothing is cached: a search lists the folder anew and opens each
// matching file for its album.
constexpr qint64 kMaxLyricsBytes = 1 << 20;
// A line cut off at this bound before its "]" does not count as an album line.
constexpr qint64 kAlbumScanBytes = 4096;

// Without separators the name can only mean a direct entry of the folder; "../x.lrc" fails on its
// leading dot and on its slash.
bool IsPlainLyricsName(const QString& name) {
  return name.endsWith(QStringLiteral(".lrc"), Qt::CaseInsensitive) && !name.startsWith(QLatin1Char('.')) &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString AlbumOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(kAlbumScanBytes);
  for (const QByteArray& line : head.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    // "[al:Moon]" has 9 bytes, so mid(4, 4) leaves "Moon". The trim above has already taken the
    // "\r" of a CRLF ending.
    if (trimmed.startsWith("[al:") && trimmed.endsWith(']'))
      return decklist::core::FromAnsi(trimmed.mid(4, trimmed.size() - 5).toStdString()).trimmed();
  }
  return {};
}

}  // namespace

std::vector<LibraryHit> LyricsLibrary::Find(std::string_view artist, std::string_view title) const {
  std::vector<LibraryHit> hits;
  const QString wantedTitle = decklist::core::FromAnsi(title).trimmed();
  const QString wantedArtist = decklist::core::FromAnsi(artist).trimmed();
  if (wantedTitle.isEmpty()) return hits;
  const QDir folder(folder_);
  const QStringList names = folder.entryList({QStringLiteral("*.lrc")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString stem = name.left(name.size() - 4);
    // An empty artist is contained in every stem, so it matches any file.
    if (!stem.contains(wantedTitle, Qt::CaseInsensitive) || !stem.contains(wantedArtist, Qt::CaseInsensitive))
      continue;
    // The first " - " splits: in "Moon - Night Wind" it is at 4, so the artist is left(4) and the
    // title starts at 7. Later ones stay in the title.
    const qsizetype dash = stem.indexOf(QStringLiteral(" - "));
    LibraryHit hit;
    hit.fileName = name;
    hit.artist = dash < 0 ? std::string() : decklist::core::ToAnsi(stem.left(dash));
    hit.title = decklist::core::ToAnsi(dash < 0 ? stem : stem.mid(dash + 3));
    hit.album = decklist::core::ToAnsi(AlbumOf(folder.filePath(name)));
    hits.push_back(std::move(hit));
  }
  return hits;
}

std::optional<QByteArray> LyricsLibrary::Read(const QString& fileName) const {
  if (!IsPlainLyricsName(fileName)) return std::nullopt;
  QFile file(QDir(folder_).filePath(fileName));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLyricsBytes) return std::nullopt;
  return file.readAll();
}

std::string SearchReplyDocument(const std::vector<LibraryHit>& hits, std::string_view linkBase) {
  using decklist::core::EscapeXmlText;
  std::string document = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
  if (hits.empty()) return document + "<return result=\"NOT_FOUND\" />\r\n";
  document += "<return result=\"OK\">\r\n";
  for (const LibraryHit& hit : hits) {
    // Percent-encodes the UTF-8 form of the name, unlike the GBK filename attribute below.
    const QByteArray encodedName = QUrl::toPercentEncoding(hit.fileName);
    const std::string link = std::string(linkBase) + encodedName.toStdString();
    document += "<fileinfo filetype=\"lyrics\" title=\"" + EscapeXmlText(hit.title) + "\" artist=\"" +
                EscapeXmlText(hit.artist) + "\" album=\"" + EscapeXmlText(hit.album) + "\" filename=\"" +
                EscapeXmlText(decklist::core::ToAnsi(hit.fileName)) + "\" linkType=\"0\" link=\"" + EscapeXmlText(link) +
                "\" />\r\n";
  }
  return document + "</return>\r\n";
}

}  // namespace lyricsserver
