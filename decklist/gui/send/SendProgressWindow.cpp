// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/SendProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Shows a batch's progress as one line of text and a bar from 0 to 100, and turns the ways of
// dismissing the window into a request to cancel. Show() is fed a BatchProgress and overwrites
// both; BatchStatusText stands apart so that the wording can be had without a window. The window
// does not close itself on cancel: whoever listens to cancelRequested has to end the batch and
// take the window down.
constexpr int kWidth = 420;

}  // namespace

// The current file can still be 0 before the first one begins, and is then told as 1.
QString BatchStatusText(const convert::BatchProgress& progress) {
  QString text = QCoreApplication::translate("Decklist", "第 %1 首，共 %2 首")
                     .arg(std::max<std::size_t>(progress.currentFile, 1))
                     .arg(progress.fileCount);
  if (progress.timeLeft) {
    const long long seconds = progress.timeLeft->count();
    // 65 seconds gives 65 / 60 = 1 and 65 % 60 = 5, padded to "1 分 05 秒"; 9 seconds takes the
    // short form without padding.
    text += seconds >= 60 ? QCoreApplication::translate("Decklist", "　剩余约 %1 分 %2 秒")
                                .arg(seconds / 60)
                                .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                          : QCoreApplication::translate("Decklist", "　剩余约 %1 秒").arg(seconds);
  }
  return text;
}

SendProgressWindow::SendProgressWindow(const QString& caption, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setWindowTitle(caption);
  setWindowModality(Qt::WindowModal);
  setMinimumWidth(kWidth);
  status_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  cancel_ = new QPushButton(tr("取消"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, &SendProgressWindow::reject);
  Show({});
}

void SendProgressWindow::Show(const convert::BatchProgress& progress) {
  status_->setText(BatchStatusText(progress));
  // QProgressBar ignores a value outside its range, so the share is clamped first; 0.126 becomes
  // 13.
  bar_->setValue(static_cast<int>(std::lround(std::clamp(progress.fraction, 0.0, 1.0) * 100.0)));
}

QString SendProgressWindow::StatusText() const { return status_->text(); }

int SendProgressWindow::Percent() const { return bar_->value(); }

// QDialog::reject is deliberately not called, so the window stays up while the batch winds down.
void SendProgressWindow::reject() {
  cancel_->setEnabled(false);
  status_->setText(tr("正在取消……"));
  emit cancelRequested();
}

}  // namespace decklist::gui
