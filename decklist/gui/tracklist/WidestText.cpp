// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tracklist/WidestText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/text/QtAnsi.h"
#include "platform/AnsiText.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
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

// The widths kept per font (its key names everything that sets a glyph's
// size), or null once as many fonts as a program shows lists in are kept.
WidestText::Widths* WidthsKeptFor(const QFont& font) {
  constexpr size_t kFontsKept = 8;
  static std::map<QString, WidestText::Widths> kept;
  const QString key = font.key();
  if (kept.size() >= kFontsKept && !kept.contains(key)) return nullptr;
  return &kept[key];
}

}  // namespace

WidestText::WidestText(const QFont& font) : metrics_(font), exact_(font), kept_(WidthsKeptFor(font)) {}

WidestText::Widths::Widths()
    : chars(0x10000, std::numeric_limits<qreal>::quiet_NaN()),
      asciiPairKerning(128 * 128, std::numeric_limits<qreal>::quiet_NaN()) {}

WidestText::Widths& WidestText::widths() {
  if (kept_ != nullptr) return *kept_;
  if (!own_) own_ = std::make_unique<Widths>();
  return *own_;
}

qreal WidestText::CharWidth(char16_t c) {
  qreal& width = widths().chars[c];
  if (std::isnan(width)) width = exact_.horizontalAdvance(QString(QChar(c)));
  return width;
}

qreal WidestText::PairKerning(char16_t a, char16_t b) {
  const auto measure = [&] {
    const QChar pair[] = {QChar(a), QChar(b)};
    return exact_.horizontalAdvance(QString(pair, 2)) - CharWidth(a) - CharWidth(b);
  };
  if (a < 128 && b < 128) {
    qreal& kerning = widths().asciiPairKerning[static_cast<size_t>(a) * 128 + b];
    if (std::isnan(kerning)) kerning = measure();
    return kerning;
  }
  const uint32_t key = (static_cast<uint32_t>(a) << 16) | b;
  const auto [at, added] = widths().pairKerning.try_emplace(key, 0.0);
  if (added) at->second = measure();
  return at->second;
}

char16_t WidestText::DoubleByteChar(unsigned char lead, unsigned char trail) {
  const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
  const auto [at, added] = widths().doubleByte.try_emplace(code, u'\0');
  if (added) {
    const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
    const QString shown = FromAnsi(std::string_view(bytes, 2));
    // A pair that is no GBK character shows as "?" (and the trail byte may
    // then start a character of its own): such a text is laid out.
    if (shown.size() == 1 && shown[0] != QLatin1Char('?') && Estimable(shown[0])) at->second = shown[0].unicode();
  }
  return at->second;
}

std::optional<qreal> WidestText::Estimate(std::string_view ansi) {
  // GBK is read as FromAnsi reads it: a byte below 0x80 is that character,
  // a lead byte and the next one are one character; anything else is not
  // estimated.
  qreal width = 0;
  char16_t previous = 0;
  for (size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    char16_t c = 0;
    if (byte < 0x80) {
      if (!Estimable(QChar(byte))) return std::nullopt;
      c = byte;
    } else if (platform::IsAnsiLeadByte(byte) && i + 1 < ansi.size()) {
      c = DoubleByteChar(byte, static_cast<unsigned char>(ansi[++i]));
      if (c == 0) return std::nullopt;
    } else {
      return std::nullopt;
    }
    width += CharWidth(c);
    if (previous != 0 && MayKern(previous) && MayKern(c)) width += PairKerning(previous, c);
    previous = c;
  }
  return width;
}

int WidestText::Widest(int count, const std::function<std::string_view(int)>& textAt, int atLeast, int enough) {
  int widest = atLeast;
  if (count <= 0 || widest >= enough) return widest;
  struct Candidate {
    qreal estimate;  // infinity: always laid out
    std::string_view text;
  };
  constexpr qreal kAlways = std::numeric_limits<qreal>::infinity();
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string_view text = textAt(i);
    candidates.push_back({count <= kMeasureAllUpTo ? kAlways : Estimate(text).value_or(kAlways), text});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; });

  std::unordered_set<std::string_view> laidOut;  // a text seen again has the width it had
  for (const Candidate& candidate : candidates) {
    // Sorted: no text after this one can come out wider than `widest`.
    if (candidate.estimate + kEstimateSlack <= widest) break;
    if (!laidOut.insert(candidate.text).second) continue;
    widest = std::max(widest, metrics_.horizontalAdvance(FromAnsi(candidate.text)));
    if (widest >= enough) break;
  }
  return widest;
}

}  // namespace decklist::gui
