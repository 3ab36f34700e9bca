// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/Unit_About.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include "gui/common/ProgramIcon.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Shows a fixed-size window with a painted background, six line edits and a picture that serves as
// its close button. The constructor draws both pictures once into pixmaps, places the widgets by
// pixel coordinates and centres the window on the primary screen. Releasing the left button on the
// picture passes through eventFilter to Image2Click, which closes the window.
constexpr int kWidth = 292;
constexpr int kHeight = 333;
constexpr int kFirstEditTop = 56;
// An edit is 22 pixels high, so a step of 28 leaves 6 between two; the five tops are 56, 84, 112,
// 140 and 168.
constexpr int kEditStep = 28;
constexpr int kEditLeft = 24;
constexpr int kEditWidth = 244;

QPixmap DrawBackground() {
  QPixmap picture(kWidth, kHeight);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
  sky.setColorAt(1, QColor(0xE8, 0xF0, 0xFA));
  // A new pixmap starts with undefined content, so the gradient has to cover all of it before
  // anything is drawn on top.
  painter.fillRect(picture.rect(), sky);
  // A few quiet sound waves behind the text.
  painter.setPen(QPen(QColor(255, 255, 255, 60), 2));
  for (int wave = 0; wave < 4; ++wave) {
    QPainterPath path;
    const int base = 250 + wave * 14;
    path.moveTo(0, base);
    // Each curve starts where the last one ended: the first runs from 0 to 12, the second from 12
    // to 36. The last pass, x = 288, ends at 300, beyond the width of 292, so the wave reaches the
    // edge.
    for (int x = 0; x <= kWidth; x += 24) path.quadTo(x + 6, base - 10 + wave * 2, x + 12, base);
    painter.drawPath(path);
  }
  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setPixelSize(20);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 12, kWidth, 32), Qt::AlignCenter, QCoreApplication::translate("Decklist", "Tunelet助手"));
  return picture;
}

QPixmap DrawCloseButton() {
  QPixmap picture(57, 41);
  // Keeps the corners outside the rounded rectangle see-through, so the window's background shows
  // there.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x2E, 0x6D, 0xB4));
  painter.setPen(QPen(Qt::white, 2));
  painter.drawRoundedRect(QRectF(2, 2, 53, 37), 8, 8);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QCoreApplication::translate("Decklist", "确定"));
  return picture;
}

QLineEdit* Line(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, 22);
  return edit;
}

}  // namespace

TAboutMe::TAboutMe(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutMe"));
  setWindowTitle(tr("关于作者;"));
  gui::GiveProgramIcon(*this);
  setFixedSize(kWidth, kHeight);

  // Created first, because later siblings are stacked above earlier ones; made last, it would
  // cover the edits.
  background_ = new QLabel(this);
  background_->setObjectName(QStringLiteral("Image1"));
  background_->setGeometry(0, 0, kWidth, kHeight);
  background_->setPixmap(DrawBackground());

  // Holds the address of each field, so the loop can create an edit and store it in its member in
  // one step.
  const struct {
    QLineEdit** edit;
    const char* name;
    QString text;
  } lines[] = {
      {&authorEdit_, "Edit1", tr("作者：Decklist 开发组")},
      {&messengerEdit_, "Edit2", tr("即时通讯：Decklist 开发组（不公开号码）")},
      {&emailEdit_, "Edit3", tr("邮箱：decklist@example.org")},
      {&lyricsThanksEdit_, "Edit4", tr("感谢歌词服务网站提供歌词搜索")},
      {&usersThanksEdit_, "Edit5", tr("感谢每一位使用和测试本软件的朋友！")},
  };
  int top = kFirstEditTop;
  for (const auto& line : lines) {
    *line.edit = Line(this, line.name, line.text, kEditLeft, top, kEditWidth);
    top += kEditStep;
  }
  versionEdit_ = Line(this, "Edit6", tr("软件版本:1.0.1.2"), 111, 222, 120);

  closePicture_ = new QLabel(this);
  closePicture_->setObjectName(QStringLiteral("Image2"));
  closePicture_->setGeometry(208, 264, 57, 41);
  closePicture_->setPixmap(DrawCloseButton());
  closePicture_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so its mouse events are watched instead.
  closePicture_->installEventFilter(this);

  // Subtracting the window's own centre turns the screen's centre into a top-left corner; without
  // a primary screen the position is left alone.
  if (const QScreen* screen = QApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void TAboutMe::Image2Click() { close(); }

bool TAboutMe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == closePicture_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image2Click();
    // The release is used up here; other events go on to the base class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace decklist::gui

#include "moc_Unit_About.cpp"
