// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lyrics/LyricsMatch.h"

#include <QString>
#include <array>

#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// The pairs of brackets whose content is an addition to a title: ASCII and
// full-width round and square brackets, and the lenticular ones.
constexpr std::array<std::pair<char16_t, char16_t>, 5> kBrackets = {
    {{u'(', u')'}, {u'[', u']'}, {u'\uFF08', u'\uFF09'}, {u'\u3010', u'\u3011'}, {u'\uFF3B', u'\uFF3D'}}};

QString Compared(std::string_view ansi) { return FromAnsi(ansi).simplified().toCaseFolded(); }

// The text without what stands in brackets (the brackets too); an
// unclosed bracket and what follows it stay.
QString WithoutBrackets(const QString& text) {
  QString kept;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype close = -1;
    for (const auto& [open, closing] : kBrackets)
      if (text[i] == QChar(open)) close = text.indexOf(QChar(closing), i + 1);
    if (close < 0) {
      kept += text[i];
      continue;
    }
    i = close;
  }
  return kept.simplified();
}

struct Wanted {
  QString title, artist;
  bool Matches(const QString& hitTitle, const QString& hitArtist) const {
    return hitTitle == title && (artist.isEmpty() || hitArtist == artist);
  }
};

}  // namespace

std::optional<int> BestLyricsHit(const LyricHits& hits, std::string_view title, std::string_view artist) {
  const Wanted exact{Compared(title), Compared(artist)};
  if (exact.title.isEmpty()) return std::nullopt;
  const Wanted loose{WithoutBrackets(exact.title), WithoutBrackets(exact.artist)};
  std::optional<int> looseHit;
  for (size_t i = 0; i < hits.size(); ++i) {
    const QString hitTitle = Compared(hits[i].Title), hitArtist = Compared(hits[i].Artist);
    if (exact.Matches(hitTitle, hitArtist)) return static_cast<int>(i) + 1;
    if (!looseHit && !loose.title.isEmpty() && loose.Matches(WithoutBrackets(hitTitle), WithoutBrackets(hitArtist)))
      looseHit = static_cast<int>(i) + 1;
  }
  return looseHit;
}

std::string WithoutBracketedParts(std::string_view title) {
  return ToAnsi(WithoutBrackets(FromAnsi(title).simplified()));
}

}  // namespace decklist::core
