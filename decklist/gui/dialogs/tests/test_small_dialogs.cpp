// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/dialogs/Unit_About.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"

namespace {

using decklist::gui::TAboutMe;
using decklist::gui::TFrm_SetTitle;
using decklist::gui::testing::Child;
using decklist::gui::testing::ModalAnswer;

// Checks the list-name dialog and the about box through their child widgets, found by object name,
// so those names and the fixed geometry are part of what is tested. The dialog tests that call
// exec() hand a lambda to ModalAnswer beforehand, because exec() returns only when the dialog
// closes. The lambda notes what it sees in local variables, and the expectations follow after
// exec().
TEST(ListNameDialog, LooksAsDescribed) {
  TFrm_SetTitle dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("列表编辑"));
  EXPECT_EQ(dialog.size(), QSize(318, 172));
  EXPECT_EQ(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("请输入列表名称："));
  EXPECT_EQ(Child<QLineEdit>(dialog, "Edit1")->geometry(), QRect(32, 64, 241, 24));
  EXPECT_EQ(Child<QPushButton>(dialog, "Button1")->geometry(), QRect(104, 112, 97, 33));
  EXPECT_EQ(Child<QPushButton>(dialog, "Button2")->geometry(), QRect(216, 112, 75, 33));
  EXPECT_TRUE(Child<QPushButton>(dialog, "Button1")->isDefault());
}

TEST(ListNameDialog, EnterConfirmsWithTheFocusInTheEditField) {
  TFrm_SetTitle dialog;
  bool focused = false;
  ModalAnswer answer([&](QWidget* shown) {
    auto* name = Child<QLineEdit>(shown, "Edit1");
    // Read before any key is sent, so it shows the focus that the dialog's showEvent set.
    focused = name->hasFocus();
    QTest::keyClicks(name, QStringLiteral("Road"));
    // The line edit passes Return on to the dialog, which clicks its default button, and that
    // accepts.
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(answer.Answered());
  EXPECT_TRUE(focused);
  EXPECT_EQ(Child<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("Road"));
}

TEST(ListNameDialog, EscapeDoesNothingAndCancelRejects) {
  TFrm_SetTitle dialog;
  bool stillOpenAfterEscape = false;
  ModalAnswer answer([&](QWidget* shown) {
    auto* d = static_cast<TFrm_SetTitle*>(shown);
    QTest::keyClick(Child<QLineEdit>(d, "Edit1"), Qt::Key_Escape);
    // Had Escape closed the dialog, exec() would return Rejected as well; only this flag tells the
    // two cases apart.
    stillOpenAfterEscape = d->isVisible();
    Child<QPushButton>(d, "Button2")->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_TRUE(stillOpenAfterEscape);
}

TEST(AboutBox, ShowsVersionAndHidesOnItsPicture) {
  TAboutMe about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("关于作者;"));
  EXPECT_EQ(about.size(), QSize(292, 333));
  EXPECT_EQ(Child<QLineEdit>(about, "Edit6")->text(), QStringLiteral("软件版本:1.0.1.2"));
  EXPECT_EQ(Child<QLineEdit>(about, "Edit6")->pos(), QPoint(111, 222));
  EXPECT_EQ(Child<QLabel>(about, "Image2")->geometry(), QRect(208, 264, 57, 41));
  EXPECT_EQ(Child<QLineEdit>(about, "Edit1")->y(), 56);
  // Only the order of these two fields is checked, not their exact places.
  EXPECT_LT(Child<QLineEdit>(about, "Edit4")->y(), Child<QLineEdit>(about, "Edit5")->y());
  about.show();
  ASSERT_TRUE(about.isVisible());
  QTest::mouseClick(Child<QLabel>(about, "Image2"), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
  about.show();  // shown again, the same window
  EXPECT_TRUE(about.isVisible());
}

}  // namespace
