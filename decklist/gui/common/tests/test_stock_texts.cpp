// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons and dialogs speak the program's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "gui/common/StockTexts.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Installs the Chinese catalogue on the running application, then checks the labels a message box
// gives its standard buttons. The order matters, since the box asks for its button texts when it
// creates them.
TEST(StockTextsTest, MessageBoxButtonsAreChinese) {
  ASSERT_TRUE(InstallChineseStockTexts(*qApp)) << "Debian's qt6-translations-l10n holds qtbase_zh_CN";
  QMessageBox box(QMessageBox::Question, QStringLiteral("确认"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
  // Only the start is compared, because a label may go on with a shortcut mark such as "(&Y)".
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是"))) << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")));
  EXPECT_NE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

}  // namespace
}  // namespace decklist::gui
