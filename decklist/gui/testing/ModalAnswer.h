#pragma once
// Answers a modal dialog that the code under test is about to open: the
// handler runs once, on the first modal widget that shows up within the time
// limit, from inside that dialog's own event loop.
#include <QWidget>
#include <functional>

namespace decklist::testing {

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

// Common answers.
void Accept(QWidget* dialog);   // QDialog::accept / the message box's default
void Reject(QWidget* dialog);   // QDialog::reject / Esc

}  // namespace decklist::testing
