// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one progress window of a batch of music sent onto the player: which
// file of how many, the share of the whole done, the time left, and a
// cancel button. It belongs to the main window, which outlives any batch.
#include <QDialog>

#include "infra/convert/BatchProgress.h"
#include "gui/GuiNamespace.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace decklist::gui {

class SendProgressWindow : public QDialog {
  Q_OBJECT
 public:
  // `caption`: "正在传送音乐" or "正在导入播放列表".
  SendProgressWindow(const QString& caption, QWidget* owner);

  void Show(const convert::BatchProgress& progress);
  QString StatusText() const;
  int Percent() const;

 signals:
  void cancelRequested();

 protected:
  void reject() override;  // Esc and the close box cancel, as the button does

 private:
  QLabel* status_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

// "第 3 首，共 20 首　剩余约 1 分 05 秒" (the time part once it is known).
QString BatchStatusText(const convert::BatchProgress& progress);

}  // namespace decklist::gui
