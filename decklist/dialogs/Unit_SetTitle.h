#pragma once
// The list-name dialog: the user types the name of a new playlist or the
// new name of an existing one. Callers fill Edit1, run it modally and read
// Edit1 after OK; the dialog itself checks nothing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace decklist {

class TFrm_SetTitle : public QDialog {
  Q_OBJECT
 public:
  explicit TFrm_SetTitle(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;  // "确定", the default button
  QPushButton* Button2;  // "取消"

 protected:
  void showEvent(QShowEvent* event) override;
  // No button is the cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace decklist
