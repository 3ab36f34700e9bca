#pragma once
// The list-name dialog: the user types the name of a new playlist or the
// new name of an existing one. Callers set the name, run it modally and read
// the name after OK; the dialog itself checks nothing.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace decklist {

class TFrm_SetTitle : public QDialog {
  Q_OBJECT
 public:
  explicit TFrm_SetTitle(QWidget* parent = nullptr);

  void ClearName();
  void SetName(const QString& name);
  QString Name() const;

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
