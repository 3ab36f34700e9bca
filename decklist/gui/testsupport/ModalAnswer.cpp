// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/testsupport/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

namespace {
// Answers dialogs from timer ticks and an application-wide event filter, which keep working inside
// a dialog's nested event loop while the code that opened it waits. ModalAnswer polls for the
// active modal widget and passes it to its handler. MessageBoxLog notes each message box as it is
// shown, then presses a button on it.
constexpr int kPollMs = 10;
}

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> handler, int timeoutMs)
    : handler_(std::move(handler)), remainingMs_(timeoutMs), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(kPollMs);
}

ModalAnswer::~ModalAnswer() { delete timer_; }

void ModalAnswer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) {
    // With a limit of 5000 ms, the timer stops at the 500th tick without a modal widget.
    remainingMs_ -= kPollMs;
    if (remainingMs_ <= 0) timer_->stop();
    return;
  }
  // Stopped before the handler runs, as a handler that spins an event loop would otherwise be
  // entered again by the next tick.
  timer_->stop();
  answered_ = true;
  title_ = modal->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text_ = box->text();
  handler_(modal);
}

MessageBoxLog::MessageBoxLog(QMessageBox::StandardButton answer) : answer_(answer) {
  qApp->installEventFilter(this);
}

MessageBoxLog::~MessageBoxLog() { qApp->removeEventFilter(this); }

bool MessageBoxLog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      boxes_.push_back({box->icon(), box->windowTitle(), box->text()});
      // With the box as context, the answer is dropped if the box is destroyed first.
      QTimer::singleShot(0, box, [box, answer = answer_] {
        if (QAbstractButton* button = box->button(answer))
          button->click();
        else
          Accept(box);
      });
    }
  }
  return false;
}

void Accept(QWidget* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    if (QPushButton* b = box->defaultButton()) {
      b->click();
      return;
    }
    for (QAbstractButton* b : box->buttons()) {
      if (box->buttonRole(b) == QMessageBox::AcceptRole) {
        b->click();
        return;
      }
    }
  }
  if (auto* d = qobject_cast<QDialog*>(dialog)) d->accept();
}

void Reject(QWidget* dialog) {
  if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
}

}  // namespace decklist::gui::testing
