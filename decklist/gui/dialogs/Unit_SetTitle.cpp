// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/Unit_SetTitle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/common/ProgramIcon.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Builds the list-name dialog at a fixed size and passes the name in and out through its single
// edit field. A caller sets or clears the name, runs the dialog, and reads Name() once accept()
// has ended it. Every child is created with the dialog as parent, so Qt deletes them with it.
TFrm_SetTitle::TFrm_SetTitle(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_SetTitle"));
  setWindowTitle(tr("列表编辑"));
  gui::GiveProgramIcon(*this);
  setFixedSize(318, 172);
  // Modal to the main window only: the add-to-list dialog stays usable.
  setWindowModality(Qt::WindowModal);

  promptLabel_ = new QLabel(tr("请输入列表名称："), this);
  promptLabel_->setObjectName(QStringLiteral("Label1"));
  QFont labelFont(QStringLiteral("宋体"));
  labelFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                         QStringLiteral("Noto Sans CJK SC")});
  labelFont.setPixelSize(16);
  promptLabel_->setFont(labelFont);
  promptLabel_->move(24, 32);
  promptLabel_->adjustSize();

  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("Edit1"));
  QFont editFont = nameEdit_->font();
  editFont.setPixelSize(13);
  nameEdit_->setFont(editFont);
  nameEdit_->setGeometry(32, 64, 241, 24);

  okButton_ = new QPushButton(tr("确定"), this);
  okButton_->setObjectName(QStringLiteral("Button1"));
  okButton_->setGeometry(104, 112, 97, 33);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  cancelButton_ = new QPushButton(tr("取消"), this);
  cancelButton_->setObjectName(QStringLiteral("Button2"));
  cancelButton_->setGeometry(216, 112, 75, 33);
  // With auto-default off, Enter still goes to the default button while this one has the focus.
  cancelButton_->setAutoDefault(false);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_SetTitle::ClearName() { nameEdit_->clear(); }

void TFrm_SetTitle::SetName(const QString& name) { nameEdit_->setText(name); }

// Gives the text as typed, untrimmed and possibly empty. Cancel leaves the field as it is, so the
// dialog's result must be looked at first.
QString TFrm_SetTitle::Name() const { return nameEdit_->text(); }

void TFrm_SetTitle::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done at each showing, since a dialog shown again could otherwise keep the focus on a button.
  nameEdit_->setFocus();
}

void TFrm_SetTitle::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // QDialog's own handler would call reject() on Escape, so the key is used up here.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace decklist::gui

#include "moc_Unit_SetTitle.cpp"
