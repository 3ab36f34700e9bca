// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tabbed page control whose tabs wrap into as many rows as they need,
// as the platform's page control with multi-line tabs did, rather than
// scrolling behind arrows. The row of the current tab sits next to the
// pages; with more than one row every row is stretched to the full width.
// Its interface follows QTabWidget's where the main window uses one.
#include <QIcon>
#include <QWidget>
#include <vector>
#include "gui/GuiNamespace.h"

class QStackedWidget;
class QStyleOptionTab;

namespace decklist::gui {

class TabRows : public QWidget {
  Q_OBJECT
 public:
  explicit TabRows(QWidget* parent = nullptr);

  int count() const { return static_cast<int>(tabs_.size()); }
  // The tab under `pos` (in this widget's coordinates), or -1.
  int tabAt(const QPoint& pos) const;
  QRect tabRect(int index) const;
  int RowCount() const { return rowCount_; }
  // The height of one row of tabs.
  int RowHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The user picked a tab with the mouse or the keyboard.
  void tabPicked(int index);
  // The number of rows changed.
  void rowCountChanged(int rows);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class PageControl;
  struct Tab {
    QString text;
    QIcon icon;
  };
  void InitTabOption(QStyleOptionTab& option, int index) const;
  QSize TabSize(int index) const;
  // Places every tab for the current width; the rows may change.
  void LayOut();

  std::vector<Tab> tabs_;
  std::vector<QRect> rects_;
  int current_ = -1;
  int hovered_ = -1;
  int rowCount_ = 0;
  QSize iconSize_{16, 16};
};

class PageControl : public QWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QIcon& icon, const QString& text);
  void removeTab(int index);
  int count() const { return strip_->count(); }
  QWidget* widget(int index) const;
  QWidget* currentWidget() const;
  int currentIndex() const { return strip_->current_; }
  void setCurrentIndex(int index);
  QString tabText(int index) const;
  void setTabText(int index, const QString& text);
  void setIconSize(const QSize& size);
  TabRows* tabBar() const { return strip_; }
  // The area the pages get: below the rows of tabs, inside the frame.
  QRect PageArea() const;

 signals:
  void currentChanged(int index);
  // The tabs now take a different number of rows, so the pages' height changed.
  void pageHeightChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayOut();

  TabRows* strip_;
  QStackedWidget* pages_;
};

}  // namespace decklist::gui
