#pragma once
// The about box: author lines and the version, over a drawn background.
// Shown without being modal; clicking the small picture at the bottom right
// or closing the window hides it for the next showing.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace decklist {

class TAboutMe : public QWidget {
  Q_OBJECT
 public:
  explicit TAboutMe(QWidget* parent = nullptr);

  QLabel* Image1;  // the background
  QLabel* Image2;  // clicking it closes the box
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;  // the version

  void Image2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace decklist
