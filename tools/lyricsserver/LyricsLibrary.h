// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local lyrics server's store: a folder of .lrc files named
// "artist - title.lrc" (a name without " - " is a title alone; anything
// after the title, such as " (live)", is part of it). A search matches every
// file whose name holds the title and, when one is given, the artist,
// ignoring case. The album comes from the file's "[al:...]" line (GBK,
// as lyrics files of the player are).
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lyricsserver {

struct LibraryHit {
  QString fileName;  // within the folder
  std::string title, artist, album;  // GBK
};

class LyricsLibrary {
 public:
  explicit LyricsLibrary(QString folder) : folder_(std::move(folder)) {}

  // Hits in file-name order for GBK `artist` and `title`; none for an empty title.
  std::vector<LibraryHit> Find(std::string_view artist, std::string_view title) const;
  // The bytes of one .lrc file of the folder; nullopt for any other name.
  std::optional<QByteArray> Read(const QString& fileName) const;

 private:
  QString folder_;
};

// The reply document listing `hits`, each linked as `linkBase` followed by
// its percent-encoded file name; NOT_FOUND without hits. GBK text.
std::string SearchReplyDocument(const std::vector<LibraryHit>& hits, std::string_view linkBase);

}  // namespace lyricsserver
