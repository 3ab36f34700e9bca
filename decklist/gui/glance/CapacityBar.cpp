// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/glance/CapacityBar.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

#include "core/glance/ByteSize.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Turns a drive's capacity into a line of text and a bar in three colours. PartsOf settles the
// used and music figures for the text and the painting alike, so the two agree. SetCapacity stores
// the numbers and the finished text, and paintEvent works from those alone. An empty text_ also
// stands for "no capacity given", which SetPlayerName relies on.
constexpr int kStripWidth = 617;
constexpr int kStripHeight = 22;
constexpr int kBarHeight = 14;
constexpr int kMinBarWidth = 120;
constexpr int kGap = 8;
constexpr QRgb kMusicColour = qRgb(0x2B, 0x6C, 0xC4);
constexpr QRgb kOtherColour = qRgb(0x9E, 0xC2, 0xEE);
constexpr QRgb kFreeColour = qRgb(0xF2, 0xF2, 0xF2);
constexpr QRgb kFrameColour = qRgb(0x9A, 0x9A, 0x9A);

struct Parts {
  std::uint64_t used = 0, music = 0;
};

// Keeps music <= used <= total whatever comes in. The values are unsigned, so more free bytes than
// the total would wrap round without the min: total 1000 and free 2000 give used 0. Total 1000,
// free 900 and music 500 give used 100 and music 100.
Parts PartsOf(const check::DriveCapacity& capacity) {
  Parts parts;
  parts.used = capacity.totalBytes - std::min(capacity.freeBytes, capacity.totalBytes);
  parts.music = std::min(capacity.musicBytes, parts.used);
  return parts;
}

// The width of `part` bytes of `total` in a bar `width` pixels wide.
int Span(std::uint64_t part, std::uint64_t total, int width) {
  if (total == 0) return 0;
  // Divides as double, since whole numbers would give 0 for each part below the total; adding 0.5
  // rounds to the nearest pixel. 2 of 3 bytes in 100 pixels is 66.67, so 67.
  return static_cast<int>(static_cast<double>(part) / static_cast<double>(total) * width + 0.5);
}

}  // namespace

QString CapacityText(const check::DriveCapacity& capacity) {
  const Parts parts = PartsOf(capacity);
  return QCoreApplication::translate("Decklist", "已用 %1（音乐 %2），可用 %3，共 %4")
      .arg(ByteSizeText(parts.used), ByteSizeText(parts.music),
           ByteSizeText(std::min(capacity.freeBytes, capacity.totalBytes)), ByteSizeText(capacity.totalBytes));
}

CapacityBar::CapacityBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CapacityBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Hidden explicitly, so that showing the parent does not show the strip too.
  hide();
}

void CapacityBar::SetCapacity(const check::DriveCapacity& capacity) {
  capacity_ = capacity;
  text_ = CapacityText(capacity);
  UpdateToolTip();
  show();
  update();
}

void CapacityBar::SetPlayerName(const QString& name) {
  playerName_ = name;
  // Without a capacity there is no legend yet; the name waits here until SetCapacity builds the
  // tool tip.
  if (!text_.isEmpty()) UpdateToolTip();
}

void CapacityBar::UpdateToolTip() {
  const QString legend = text_ + tr("\n深蓝：音乐　浅蓝：其他文件　灰色：可用空间");
  setToolTip(playerName_.isEmpty() ? legend : playerName_ + u'\n' + legend);
}

void CapacityBar::ClearCapacity() {
  capacity_ = {};
  text_.clear();
  setToolTip({});
  hide();
}

QSize CapacityBar::sizeHint() const { return {kStripWidth, kStripHeight}; }

QSize CapacityBar::minimumSizeHint() const { return {kMinBarWidth * 2, std::max(kBarHeight + 2, fontMetrics().height())}; }

void CapacityBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  // The text keeps its full width while the bar can spare it; past that it
  // is shortened and the tool tip holds it whole.
  const int textRoom = std::max(0, area.width() - kMinBarWidth - kGap);
  const QString text = fontMetrics().elidedText(text_, Qt::ElideRight, textRoom);
  const int textWidth = fontMetrics().horizontalAdvance(text);
  // In a strip 617 wide the text gets at most 617 - 120 - 8 = 489 pixels. A text of 300 leaves the
  // bar 309; with no text the bar takes the gap as well.
  const int barWidth = std::max(0, area.width() - textWidth - (text.isEmpty() ? 0 : kGap));
  const int barHeight = std::min(kBarHeight, area.height());
  const QRect bar(area.left(), area.top() + (area.height() - barHeight) / 2, barWidth, barHeight);

  const Parts parts = PartsOf(capacity_);
  const QRect inside = bar.adjusted(1, 1, -1, -1);
  const int usedWidth = Span(parts.used, capacity_.totalBytes, inside.width());
  const int musicWidth = std::min(usedWidth, Span(parts.music, capacity_.totalBytes, inside.width()));
  // Painted in layers from the left edge: free over the whole width, then used, then music on top.
  // In another order the wider layer would hide the narrower.
  painter.fillRect(inside, QColor(kFreeColour));
  painter.fillRect(QRect(inside.left(), inside.top(), usedWidth, inside.height()), QColor(kOtherColour));
  painter.fillRect(QRect(inside.left(), inside.top(), musicWidth, inside.height()), QColor(kMusicColour));
  painter.setPen(QColor(kFrameColour));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its QRect, hence the smaller
  // one.
  painter.drawRect(bar.adjusted(0, 0, -1, -1));

  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(bar.right() + 1 + kGap, area.top(), textWidth, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
}

}  // namespace decklist::gui
