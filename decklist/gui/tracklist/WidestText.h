#pragma once
// The widest of many texts in one font, exactly as QFontMetrics measures
// each, without laying every text out. A text's width is first estimated
// from the widths of its characters and the kerning of its neighbouring
// pairs (both measured once per font and kept); only the texts whose
// estimate comes near the widest measured so far are laid out, widest
// estimate first. A list of thousands of tracks is thus measured by a few
// dozen layouts, however long it is.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace decklist {

class WidestText {
 public:
  explicit WidestText(const QFont& font);

  // The largest QFontMetrics::horizontalAdvance among the `count` GBK texts
  // that `textAt` gives (shown as FromAnsi shows them), or `atLeast` when
  // none is wider. Once one reaches `enough`, that width is returned and the
  // rest are not looked at.
  int Widest(int count, const std::function<std::string_view(int)>& textAt, int atLeast,
             int enough = std::numeric_limits<int>::max());

  // The estimate of one text; nullopt for a text the estimate cannot speak
  // for (control, combining or format characters), which is always measured.
  std::optional<qreal> Estimate(const QString& text);

 private:
  qreal CharWidth(char16_t c);
  qreal PairKerning(char16_t a, char16_t b);

  QFontMetrics metrics_;
  QFontMetricsF exact_;
  std::unordered_map<char16_t, qreal> charWidths_;
  std::unordered_map<uint32_t, qreal> pairKerning_;
};

}  // namespace decklist
