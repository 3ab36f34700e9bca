#include "gui/tracklist/WidestText.h"

#include <QSet>
#include <algorithm>

#include "core/text/QtAnsi.h"

namespace decklist {
namespace {

// How far a laid-out width may stray from its estimate (kerning across a
// change of font, shaping beyond two characters), plus the half pixel that
// rounding the layout's width to whole pixels adds.
constexpr qreal kEstimateSlack = 1.5;

// Up to this many texts are all laid out: measuring the characters first
// would cost more than it saves.
constexpr int kMeasureAllUpTo = 16;

// Characters whose width depends on their neighbours or that take none of
// their own; a text holding one is laid out whatever its estimate.
bool Estimable(QChar c) {
  if (c.unicode() < 0x20 || c.isSurrogate()) return false;
  switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      return true;
  }
}

// Kerning is looked up between alphabetic and punctuation characters; the
// ideographs and kana of the CJK block (from U+2E80) come from fonts that
// set them on a fixed pitch.
bool MayKern(char16_t c) { return c < 0x2E80; }

}  // namespace

WidestText::WidestText(const QFont& font) : metrics_(font), exact_(font) {}

qreal WidestText::CharWidth(char16_t c) {
  const auto [at, added] = charWidths_.try_emplace(c, 0.0);
  if (added) at->second = exact_.horizontalAdvance(QString(QChar(c)));
  return at->second;
}

qreal WidestText::PairKerning(char16_t a, char16_t b) {
  const uint32_t key = (static_cast<uint32_t>(a) << 16) | b;
  const auto [at, added] = pairKerning_.try_emplace(key, 0.0);
  if (added) {
    const QChar pair[] = {QChar(a), QChar(b)};
    at->second = exact_.horizontalAdvance(QString(pair, 2)) - CharWidth(a) - CharWidth(b);
  }
  return at->second;
}

std::optional<qreal> WidestText::Estimate(const QString& text) {
  qreal width = 0;
  char16_t previous = 0;
  for (const QChar c : text) {
    if (!Estimable(c)) return std::nullopt;
    width += CharWidth(c.unicode());
    if (previous != 0 && MayKern(previous) && MayKern(c.unicode())) width += PairKerning(previous, c.unicode());
    previous = c.unicode();
  }
  return width;
}

int WidestText::Widest(int count, const std::function<std::string_view(int)>& textAt, int atLeast, int enough) {
  int widest = atLeast;
  if (count <= 0 || widest >= enough) return widest;
  struct Candidate {
    qreal estimate;  // infinity: always laid out
    int index;
  };
  constexpr qreal kAlways = std::numeric_limits<qreal>::infinity();
  std::vector<QString> texts;
  std::vector<Candidate> candidates;
  texts.reserve(static_cast<size_t>(count));
  candidates.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    texts.push_back(FromAnsi(textAt(i)));
    const qreal estimate = count <= kMeasureAllUpTo ? kAlways : Estimate(texts.back()).value_or(kAlways);
    candidates.push_back({estimate, i});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; });

  QSet<QString> laidOut;  // a text seen again has the width it had
  for (const Candidate& candidate : candidates) {
    // Sorted: no text after this one can come out wider than `widest`.
    if (candidate.estimate + kEstimateSlack <= widest) break;
    const QString& text = texts[static_cast<size_t>(candidate.index)];
    if (laidOut.contains(text)) continue;
    laidOut.insert(text);
    widest = std::max(widest, metrics_.horizontalAdvance(text));
    if (widest >= enough) break;
  }
  return widest;
}

}  // namespace decklist
