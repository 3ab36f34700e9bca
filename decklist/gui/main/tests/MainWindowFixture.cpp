// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/tests/MainWindowFixture.h"

#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

#include "core/testsupport/PathBytes.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackRow.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

// Drives a real main window for the tests and reads back what it shows. Start must run first,
// because the other helpers, apart from UnplugPlayer and AnswerListName, go through the window it
// creates. Captions, Numbers and Paths turn tabs and rows into plain strings to compare, while the
// rest act on the lists, the tab bar or the list-name dialog.
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::Start() {
  // Set up before the window exists, so that a notice opened during FormCreate, which would
  // otherwise block the test, is accepted.
  ModalAnswer notice([](QWidget* box) { Accept(box); }, 300);
  window_ = std::make_unique<Tfrm_Main>(*session_);
  // The test platform has no notification area; the icon is shown anyway
  // where the test wants one.
  window_->findChild<QSystemTrayIcon*>(QStringLiteral("CoolTrayIcon1"))->setVisible(withTray_);
  window_->SetListNameDialog(&listName_);
  window_->SetAboutBox(&about_);
  window_->FormCreate();
  noticeTitle_ = notice.Title();
  noticeText_ = notice.Text();
}

void MainWindowTest::UnplugPlayer() { player_->Unplug(); }

std::vector<std::string> MainWindowTest::Captions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < window_->TabCount(); ++i) {
    captions.push_back(Tabs()->tabText(i).toStdString());  // UTF-8, as the test sources
    const M3uFileInfo* info = Session().Info(Session().IdAt(i));
    // A mismatch is recorded without stopping the loop, so the caller still gets one caption per
    // tab.
    EXPECT_TRUE(info != nullptr && info->Name == ToAnsi(Tabs()->tabText(i))) << "record and tab agree";
  }
  return captions;
}

std::vector<std::string> MainWindowTest::Numbers(int tab) const {
  std::vector<std::string> numbers;
  // Follows row order, not numeric order: moving the second of rows 1, 2, 3 up gives "2", "1",
  // "3".
  for (const TrackRow& row : window_->ListOf(tab)->Model()->Rows()) numbers.push_back(CellText(row, kColNumber));
  return numbers;
}

std::vector<std::string> MainWindowTest::Paths(int tab) const { return core::testing::PathBytes(window_->ListOf(tab)->Model()->Paths()); }

void MainWindowTest::SelectRow(int tab, int row) const { window_->ListOf(tab)->SelectRow(row); }

bool MainWindowTest::AddFile(int tab, const std::string& pathAnsi) const {
  return window_->ListOf(tab)->AddFile(AnsiPath(pathAnsi)).Added();
}

void MainWindowTest::ClickTab(int tab, Qt::MouseButton button) const {
  gui::TabRows* bar = Tabs()->tabBar();
  // The rectangle is read at each click, since tabs may have moved between rows.
  QTest::mouseClick(bar, button, Qt::NoModifier, bar->tabRect(tab).center());
}

void MainWindowTest::AnswerListName(const QString& name) {
  // The name has to be in place before the click confirms it.
  listName_.SetName(name);
  Child<QPushButton>(listName_, "Button1")->click();
}

}  // namespace decklist::gui::testing
