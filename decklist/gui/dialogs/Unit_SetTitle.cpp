#include "gui/dialogs/Unit_SetTitle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace decklist {

TFrm_SetTitle::TFrm_SetTitle(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_SetTitle"));
  setWindowTitle(QStringLiteral("列表编辑"));
  setFixedSize(318, 172);
  // Modal to the main window only: the add-to-list dialog stays usable.
  setWindowModality(Qt::WindowModal);

  Label1 = new QLabel(QStringLiteral("请输入列表名称："), this);
  QFont labelFont(QStringLiteral("宋体"));
  labelFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                         QStringLiteral("Noto Sans CJK SC")});
  labelFont.setPixelSize(16);
  Label1->setFont(labelFont);
  Label1->move(24, 32);
  Label1->adjustSize();

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  QFont editFont = Edit1->font();
  editFont.setPixelSize(13);
  Edit1->setFont(editFont);
  Edit1->setGeometry(32, 64, 241, 24);

  Button1 = new QPushButton(QStringLiteral("确定"), this);
  Button1->setGeometry(104, 112, 97, 33);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  Button2 = new QPushButton(QStringLiteral("取消"), this);
  Button2->setGeometry(216, 112, 75, 33);
  Button2->setAutoDefault(false);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_SetTitle::ClearName() { Edit1->clear(); }

void TFrm_SetTitle::SetName(const QString& name) { Edit1->setText(name); }

QString TFrm_SetTitle::Name() const { return Edit1->text(); }

void TFrm_SetTitle::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

void TFrm_SetTitle::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace decklist

#include "moc_Unit_SetTitle.cpp"
