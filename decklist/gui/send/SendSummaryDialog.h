// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summary at the end of a batch sent onto the player or of an imported
// playlist: a line of counts and the list of what did not get listed.
#include <QDialog>

#include "gui/send/SendSummaryText.h"
#include "gui/GuiNamespace.h"

class QLabel;
class QListWidget;

namespace decklist::gui {

class SendSummaryDialog : public QDialog {
  Q_OBJECT
 public:
  // `caption`: "传送结果" or "导入结果".
  SendSummaryDialog(const QString& caption, const SummaryText& text, QWidget* owner);

  QString Headline() const;
  QStringList Problems() const;

 private:
  QLabel* headline_;
  QListWidget* problems_;
};

}  // namespace decklist::gui
