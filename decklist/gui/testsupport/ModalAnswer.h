// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers a modal dialog that the code under test is about to open: the
// handler runs once, on the first modal widget that shows up within the time
// limit, from inside that dialog's own event loop. And a log of the message
// boxes shown, each answered as it comes.
#include <QMessageBox>
#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget*)> handler, int timeoutMs = 5000);
  ~ModalAnswer();
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  // True once the handler ran; the window title of the dialog it saw.
  bool Answered() const { return answered_; }
  QString Title() const { return title_; }
  QString Text() const { return text_; }  // a message box's text, else empty

 private:
  void Poll();
  std::function<void(QWidget*)> handler_;
  int remainingMs_;
  bool answered_ = false;
  QString title_;
  QString text_;
  class QTimer* timer_;
};

// Records every message box shown while it lives and, once the box's own
// event loop runs, answers it with `answer` where the box has that button,
// else as Accept does.
class MessageBoxLog : public QObject {
 public:
  struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
  };
  explicit MessageBoxLog(QMessageBox::StandardButton answer = QMessageBox::NoButton);
  ~MessageBoxLog() override;
  MessageBoxLog(const MessageBoxLog&) = delete;
  MessageBoxLog& operator=(const MessageBoxLog&) = delete;

  const std::vector<Box>& Boxes() const { return boxes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMessageBox::StandardButton answer_;
  std::vector<Box> boxes_;
};

// Common answers.
void Accept(QWidget* dialog);   // QDialog::accept / the message box's default
void Reject(QWidget* dialog);   // QDialog::reject / Esc

}  // namespace decklist::gui::testing
