// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list-name dialog: the user types the name of a new playlist or the
// new name of an existing one. Callers set the name, run it modally and read
// the name after OK; the dialog itself checks nothing.
#include <QDialog>
#include <QString>
#include "gui/GuiNamespace.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace decklist::gui {

class TFrm_SetTitle : public QDialog {
  Q_OBJECT
 public:
  explicit TFrm_SetTitle(QWidget* parent = nullptr);

  void ClearName();
  void SetName(const QString& name);
  QString Name() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // No button is the cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* promptLabel_ = nullptr;        // "Label1"
  QLineEdit* nameEdit_ = nullptr;        // "Edit1"
  QPushButton* okButton_ = nullptr;      // "Button1" 确定, the default button
  QPushButton* cancelButton_ = nullptr;  // "Button2" 取消
};

}  // namespace decklist::gui
