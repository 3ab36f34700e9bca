// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widest of many texts in one font, exactly as QFontMetrics measures
// each, without laying every text out. A text's width is first estimated
// from the widths of its characters and the kerning of its neighbouring
// pairs (each measured once per font and kept for every list in that font);
// only the texts whose estimate comes near the widest measured so far are
// laid out, widest estimate first. A list of thousands of tracks is thus
// measured by a few layouts, however long it is. For the user-interface
// thread: the kept widths are shared without a lock.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

class WidestText {
 public:
  explicit WidestText(const QFont& font);

  // The largest QFontMetrics::horizontalAdvance among the `count` GBK texts
  // that `textAt` gives (shown as FromAnsi shows them), or `atLeast` when
  // none is wider. Once one reaches `enough`, that width is returned and the
  // rest are not looked at.
  int Widest(int count, const std::function<std::string_view(int)>& textAt, int atLeast,
             int enough = std::numeric_limits<int>::max());

  // The estimate of one GBK text; nullopt for a text the estimate cannot
  // speak for (bytes that are no GBK character, control, combining or
  // format characters), which is always laid out.
  std::optional<qreal> Estimate(std::string_view ansi);

  // What is measured of one font, kept for every text shown in it.
  // Flat tables where the look-ups are many (every character, and the pairs
  // of ASCII characters); NaN: not measured yet.
  struct Widths {
    Widths();
    std::vector<qreal> chars;             // by UTF-16 code unit
    std::vector<qreal> asciiPairKerning;  // by first * 128 + second
    std::unordered_map<uint32_t, qreal> pairKerning;    // the other pairs
    std::unordered_map<uint16_t, char16_t> doubleByte;  // a GBK character's code -> its Unicode one, 0: none
  };

 private:
  qreal CharWidth(char16_t c);
  qreal PairKerning(char16_t a, char16_t b);
  char16_t DoubleByteChar(unsigned char lead, unsigned char trail);

  Widths& widths();

  QFontMetrics metrics_;
  QFontMetricsF exact_;
  Widths* kept_;                 // shared with every other measurer of the font
  std::unique_ptr<Widths> own_;  // when none are kept for the font
};

}  // namespace decklist::gui
