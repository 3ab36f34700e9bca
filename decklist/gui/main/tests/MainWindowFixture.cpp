#include "gui/main/tests/MainWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "gui/testing/ModalAnswer.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/TrackRow.h"

namespace decklist::testing {

MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::Start() {
  ModalAnswer notice([](QWidget* box) { Accept(box); }, 300);
  window_ = std::make_unique<Tfrm_Main>();
  window_->SetListNameDialog(&listName_);
  window_->SetAboutBox(&about_);
  noticeTitle_ = notice.Title();
  noticeText_ = notice.Text();
}

void MainWindowTest::UnplugPlayer() { player_->Unplug(); }

std::vector<std::string> MainWindowTest::Captions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < window_->TabCount(); ++i) {
    captions.push_back(window_->PageControl1->tabText(i).toStdString());  // UTF-8, as the test sources
    EXPECT_EQ(window_->TabCaption(i), ToAnsi(window_->PageControl1->tabText(i))) << "record and tab agree";
  }
  return captions;
}

std::vector<std::string> MainWindowTest::Numbers(int tab) const {
  std::vector<std::string> numbers;
  const QTreeWidget* list = window_->TrackList(tab);
  for (int i = 0; i < list->topLevelItemCount(); ++i) numbers.push_back(RowText(*list->topLevelItem(i), kColNumber));
  return numbers;
}

std::vector<std::string> MainWindowTest::Paths(int tab) const { return window_->ListOf(tab)->RowPaths(); }

void MainWindowTest::SelectRow(int tab, int row) const {
  QTreeWidget* list = window_->TrackList(tab);
  list->setCurrentItem(list->topLevelItem(row));
}

void MainWindowTest::ClickTab(int tab, Qt::MouseButton button) const {
  QTabBar* bar = window_->PageControl1->tabBar();
  QTest::mouseClick(bar, button, Qt::NoModifier, bar->tabRect(tab).center());
}

void MainWindowTest::AnswerListName(const QString& name) {
  listName_.Edit1->setText(name);
  listName_.Button1->click();
}

}  // namespace decklist::testing
