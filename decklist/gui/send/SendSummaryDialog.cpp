// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/SendSummaryDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Lays out a finished SummaryText in a window-modal dialog: the headline, the problem lines in a
// list, and an OK button that closes it. The sentence introducing the list is added only when
// there are problems. Headline() and Problems() read back from the widgets, so they give what is
// really shown.
SendSummaryDialog::SendSummaryDialog(const QString& caption, const SummaryText& text, QWidget* owner)
    : QDialog(owner) {
  setWindowTitle(caption);
  setWindowModality(Qt::WindowModal);
  setMinimumWidth(460);
  headline_ = new QLabel(text.headline, this);
  headline_->setWordWrap(true);
  problems_ = new QListWidget(this);
  problems_->addItems(text.problems);
  // The list is created even when empty, only hidden, because Problems() reads from it in either
  // case.
  problems_->setVisible(!text.problems.isEmpty());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headline_);
  if (!text.problems.isEmpty()) layout->addWidget(new QLabel(tr("以下条目没有加入列表，或在播放器上另有名称："), this));
  layout->addWidget(problems_);
  layout->addWidget(buttons);
}

QString SendSummaryDialog::Headline() const { return headline_->text(); }

QStringList SendSummaryDialog::Problems() const {
  QStringList lines;
  for (int i = 0; i < problems_->count(); ++i) lines << problems_->item(i)->text();
  return lines;
}

}  // namespace decklist::gui
