// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {
// Draws a tab strip that wraps into several rows, above a stack of pages that shows one page at a
// time. The strip measures and places the tabs and reports a picked tab or a new row count by
// signal, without changing the selection itself. The control answers by setting the strip's
// current index, switching the stack and laying out again. A tab's text and icon sit at the same
// index as its page in the stack, so adding and removing must touch both. Edits to the tabs need a
// strip layout afterwards, since hit tests and painting use the stored rectangles.
constexpr int kIconTextGap = 4;
}

TabRows::TabRows(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
}

void TabRows::InitTabOption(QStyleOptionTab& option, int index) const {
  // initFrom copies the whole strip's focus and hover state. Both are cleared here and given back
  // below to the current and the hovered tab alone.
  option.initFrom(this);
  option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  option.shape = QTabBar::RoundedNorth;
  option.text = tabs_[static_cast<size_t>(index)].text;
  option.icon = tabs_[static_cast<size_t>(index)].icon;
  option.iconSize = iconSize_;
  option.position = QStyleOptionTab::OnlyOneTab;
  // A tab just added is measured before the layout has given it a rectangle, hence the bound.
  if (index < static_cast<int>(rects_.size())) option.rect = rects_[static_cast<size_t>(index)];
  if (index == current_) {
    option.state |= QStyle::State_Selected;
    if (hasFocus()) option.state |= QStyle::State_HasFocus;
  }
  if (index == hovered_) option.state |= QStyle::State_MouseOver;
}

QSize TabRows::TabSize(int index) const {
  QStyleOptionTab option;
  InitTabOption(option, index);
  const QFontMetrics metrics = fontMetrics();
  const int iconWidth = option.icon.isNull() ? 0 : iconSize_.width() + kIconTextGap;
  const int horizontal = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const int vertical = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  const QSize contents(metrics.horizontalAdvance(option.text) + iconWidth + horizontal,
                       std::max(metrics.height(), iconSize_.height()) + vertical);
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
}

int TabRows::RowHeight() const {
  int height = 0;
  for (int i = 0; i < count(); ++i) height = std::max(height, TabSize(i).height());
  // Without tabs the height is that of a tab with no text, so the strip still has a row to show.
  if (height == 0) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    const int vertical = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    height = style()
                 ->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                    QSize(0, std::max(fontMetrics().height(), iconSize_.height()) + vertical), this)
                 .height();
  }
  return height;
}

void TabRows::LayOut() {
  const int available = std::max(1, width());
  std::vector<std::vector<int>> rows;
  std::vector<int> widths(static_cast<size_t>(count()));
  int x = 0;
  for (int i = 0; i < count(); ++i) {
    // A tab wider than the strip is cut to its width, so it fits a row of its own.
    const int tabWidth = std::min(TabSize(i).width(), available);
    widths[static_cast<size_t>(i)] = tabWidth;
    // With 300 pixels and three tabs of 120, the third would end at 360 and opens a second row.
    if (rows.empty() || (x > 0 && x + tabWidth > available)) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(i);
    x += tabWidth;
  }

  const int rowCount = static_cast<int>(rows.size());
  const int height = RowHeight();
  // The current tab's row is the one next to the pages; the others keep
  // their order above it, as the platform's control rotated them.
  int currentRow = rowCount - 1;
  for (int r = 0; r < rowCount; ++r)
    if (std::find(rows[static_cast<size_t>(r)].begin(), rows[static_cast<size_t>(r)].end(), current_) !=
        rows[static_cast<size_t>(r)].end())
      currentRow = r;

  rects_.assign(static_cast<size_t>(count()), QRect());
  for (int r = 0; r < rowCount; ++r) {
    const std::vector<int>& row = rows[static_cast<size_t>(r)];
    int used = 0;
    for (int i : row) used += widths[static_cast<size_t>(i)];
    // Several rows fill the width, the extra shared out over the row's tabs.
    const int extra = rowCount > 1 ? available - used : 0;
    // The rows rotate until the current one is at the bottom. With three rows and row 0 current,
    // row 0 gets place 2, row 1 place 0 and row 2 place 1. Adding twice the row count keeps the
    // left side of the remainder from going negative.
    const int place = (r - currentRow - 1 + 2 * rowCount) % rowCount;
    int left = 0;
    for (size_t k = 0; k < row.size(); ++k) {
      int tabWidth = widths[static_cast<size_t>(row[k])] + extra / static_cast<int>(row.size());
      // The last tab takes what the division left over. Three tabs of 80 in 305 pixels share 65
      // extra: two become 101 wide and the last 103.
      if (k + 1 == row.size()) tabWidth = rowCount > 1 ? available - left : tabWidth;
      rects_[static_cast<size_t>(row[k])] = QRect(left, place * height, tabWidth, height);
      left += tabWidth;
    }
  }
  // The count is stored before the signal goes out, because the control reads it while resizing
  // the strip. That resize can run this layout again, which then finds the count unchanged and
  // emits nothing more.
  if (rowCount != rowCount_) {
    rowCount_ = rowCount;
    updateGeometry();
    emit rowCountChanged(rowCount_);
  }
  update();
}

int TabRows::tabAt(const QPoint& pos) const {
  for (size_t i = 0; i < rects_.size(); ++i)
    if (rects_[i].contains(pos)) return static_cast<int>(i);
  return -1;
}

QRect TabRows::tabRect(int index) const {
  return index >= 0 && index < static_cast<int>(rects_.size()) ? rects_[static_cast<size_t>(index)] : QRect();
}

QSize TabRows::sizeHint() const {
  int width = 0;
  for (int i = 0; i < count(); ++i) width += TabSize(i).width();
  return {width, std::max(1, rowCount_) * RowHeight()};
}

// No minimum width, so the window can get narrower than the tabs, which then wrap.
QSize TabRows::minimumSizeHint() const { return {0, RowHeight()}; }

void TabRows::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  // The current tab last: the style draws it over its neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count(); ++i) {
      // The first pass skips the current tab, the second skips the others.
      if ((i == current_) != (pass == 1)) continue;
      QStyleOptionTab option;
      InitTabOption(option, i);
      painter.drawControl(QStyle::CE_TabBarTab, option);
    }
  }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
  // An ignored press goes on to the parent widget.
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = tabAt(event->position().toPoint());
  if (index >= 0) emit tabPicked(index);
}

void TabRows::mouseMoveEvent(QMouseEvent* event) {
  const int index = tabAt(event->position().toPoint());
  if (index != hovered_) {
    hovered_ = index;
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void TabRows::leaveEvent(QEvent* event) {
  hovered_ = -1;
  update();
  QWidget::leaveEvent(event);
}

void TabRows::keyPressEvent(QKeyEvent* event) {
  int next = current_;
  switch (event->key()) {
    case Qt::Key_Left:
      next = current_ - 1;
      break;
    case Qt::Key_Right:
      next = current_ + 1;
      break;
    case Qt::Key_Home:
      next = 0;
      break;
    case Qt::Key_End:
      next = count() - 1;
      break;
    default:
      // Other keys go on to the control, which handles Ctrl+Tab and Ctrl+PgUp or PgDn.
      event->ignore();
      return;
  }
  // The ends do not wrap round. In an empty strip End gives -1 and is dropped here too.
  if (next >= 0 && next < count() && next != current_) emit tabPicked(next);
}

void TabRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

PageControl::PageControl(QWidget* parent) : QWidget(parent), strip_(new TabRows(this)), pages_(new QStackedWidget(this)) {
  connect(strip_, &TabRows::tabPicked, this, &PageControl::setCurrentIndex);
  // This signal comes from the strip, so blocking the control's own signals silences
  // pageHeightChanged but the pages still get their new geometry.
  connect(strip_, &TabRows::rowCountChanged, this, [this] {
    LayOut();
    emit pageHeightChanged();
  });
  LayOut();
}

int PageControl::addTab(QWidget* page, const QIcon& icon, const QString& text) {
  const int index = pages_->addWidget(page);
  strip_->tabs_.push_back({text, icon});
  // A negative current index means there are no tabs. The stack shows its first page by itself, so
  // only the strip's index needs setting.
  const bool first = strip_->current_ < 0;
  if (first) strip_->current_ = index;
  strip_->LayOut();
  if (first) emit currentChanged(index);
  return index;
}

void PageControl::removeTab(int index) {
  if (index < 0 || index >= count()) return;
  // The stack lets go of the page without deleting it; that is left to the caller.
  pages_->removeWidget(pages_->widget(index));
  strip_->tabs_.erase(strip_->tabs_.begin() + index);
  // The indices after the removed tab have shifted, so the hovered one may no longer fit.
  strip_->hovered_ = -1;
  const int before = strip_->current_;
  // The tab to the right of a removed current one takes its place.
  if (before > index || (before == index && before == count())) --strip_->current_;
  pages_->setCurrentIndex(strip_->current_);
  strip_->LayOut();
  // Also emitted when the current page stays but its index moved down, or the index stays but
  // another page now has it.
  if (before >= index) emit currentChanged(strip_->current_);
}

QWidget* PageControl::widget(int index) const { return pages_->widget(index); }

QWidget* PageControl::currentWidget() const { return pages_->currentWidget(); }

void PageControl::setCurrentIndex(int index) {
  // Picking the current tab again emits nothing. The signal below comes last, so its receivers
  // find the strip and the stack already switched.
  if (index < 0 || index >= count() || index == strip_->current_) return;
  strip_->current_ = index;
  pages_->setCurrentIndex(index);
  strip_->LayOut();  // its row moves next to the pages
  update();
  emit currentChanged(index);
}

QString PageControl::tabText(int index) const {
  return index >= 0 && index < count() ? strip_->tabs_[static_cast<size_t>(index)].text : QString();
}

void PageControl::setTabText(int index, const QString& text) {
  if (index < 0 || index >= count()) return;
  strip_->tabs_[static_cast<size_t>(index)].text = text;
  strip_->LayOut();
}

void PageControl::setIconSize(const QSize& size) {
  strip_->iconSize_ = size;
  strip_->LayOut();
  // Icons can change the row height while the row count stays the same, in which case the strip
  // sends no signal.
  LayOut();
}

QRect PageControl::PageArea() const {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return QRect(0, strip_->height(), width(), height() - strip_->height()).adjusted(frame, frame, -frame, -frame);
}

void PageControl::LayOut() {
  strip_->setGeometry(0, 0, width(), std::max(1, strip_->RowCount()) * strip_->RowHeight());
  // Must follow the strip's resize: PageArea starts at the strip's height, which a change in the
  // row count may just have altered.
  pages_->setGeometry(PageArea());
  update();
}

void PageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void PageControl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  // The frame reaches up under the strip by the style's overlap, so that the selected tab joins
  // it.
  frame.rect = QRect(0, strip_->height() - overlap, width(), height() - strip_->height() + overlap);
  frame.tabBarSize = strip_->size();
  frame.tabBarRect = strip_->geometry();
  // The strip's rectangles are in its own coordinates, the frame's in the control's.
  frame.selectedTabRect = strip_->tabRect(currentIndex()).translated(strip_->pos());
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void PageControl::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Tab and Ctrl+PgDn go to the next page, with Shift or PgUp back.
  const bool control = event->modifiers() & Qt::ControlModifier;
  const bool back = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp ||
                    (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
  const bool forward = !back && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown);
  if (!control || count() < 2 || (!back && !forward)) {
    event->ignore();
    return;
  }
  // Stepping back adds count - 1, which avoids a negative remainder: with four tabs, back from 0
  // gives 3, and forward from 3 gives 0.
  setCurrentIndex((currentIndex() + (back ? count() - 1 : 1)) % count());
}

}  // namespace decklist::gui

#include "moc_PageControl.cpp"
