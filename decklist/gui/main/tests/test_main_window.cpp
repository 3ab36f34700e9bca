// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the playlist tabs, closing, the tray and the player coming and
// going, driven through the main window on a temporary player.
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <filesystem>
#include <optional>
#include <tuple>

#include "core/text/AnsiPath.h"
#include "gui/main/PageControl.h"
#include "gui/main/tests/MainWindowFixture.h"
#include "gui/testsupport/Controls.h"
#include "gui/testsupport/ModalAnswer.h"
#include "infra/device/DeviceWatcher.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

namespace fs = std::filesystem;

// Drives the main window by calling its slots and clicking its tabs, then compares tabs, widget
// parents, balloons and the list files on the player. Tracks and lists that a test needs are
// written before Start, so that the window finds them when it loads. A ModalAnswer is set up ahead
// of the call that opens a box, and its Text or Answered tells afterwards what was shown. Files
// are compared as whole strings: a header, then one path per row without its drive, with CRLF line
// ends.
TEST_F(MainWindowTest, WithoutAPlayerItSaysSoAndStaysHidden) {
  UnplugPlayer();
  Start();
  EXPECT_EQ(noticeTitle_, QStringLiteral("注意"));
  EXPECT_EQ(noticeText_, QStringLiteral("请连接好您的Korvex Tunelet设备！"));
  EXPECT_FALSE(window_->ShowAtStart());
  EXPECT_FALSE(Session().ListsLoaded());
  EXPECT_EQ(window_->TabCount(), 0);

  // With no player, a click on the tray icon repeats the notice instead of showing an empty
  // window.
  ModalAnswer again([](QWidget* box) { Accept(box); });
  window_->CoolTrayIcon1Click();
  EXPECT_EQ(again.Text(), QStringLiteral("请连接好您的Korvex Tunelet设备！"));
  EXPECT_FALSE(window_->isVisible());

  testsupport::TempDir stick;  // a USB stick that is not the player
  platform::DriveTable::Instance().Map('S', stick.Path());
  // The call names only the event and no drive, so the window has to find out for itself whether
  // the player is among the drives.
  window_->WMDeviceChange(kDbtDeviceArrival);
  EXPECT_EQ(window_->LastBalloon(), QString()) << "no balloon for a stick that is not the player";
  // S goes away again before the player comes, so the next arrival concerns the player alone.
  platform::DriveTable::Instance().Map('S', {});

  player_->PlugIn();
  window_->WMDeviceChange(kDbtDeviceArrival);
  EXPECT_EQ(window_->LastBalloon(), QStringLiteral("Korvex Tunelet成功连接！"));
  EXPECT_EQ(window_->TabCount(), 0) << "lists load when the window is next shown";
  // The same click that only gave the notice before now shows the window and loads the lists. The
  // test wrote no list, so the one tab is the default list.
  window_->CoolTrayIcon1Click();
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(Session().ListsLoaded());
  EXPECT_EQ(Captions(), std::vector<std::string>{"我的播放列表"});
}

TEST_F(MainWindowTest, StartsWithTheDefaultListFirstThenTheFolderOrder) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->AddTrack(kOgg, "b.ogg");
  player_->AddTrack(kMp3, "tone.wav");
  // Four entries make two rows. The first has no drive, the second names a drive other than the
  // player's, the third is a WAV, and the fourth differs from the first only in case, so it counts
  // as the same file.
  player_->WriteList("Zed.m3u", {"\\Music\\a.mp3", "G:\\Music\\b.ogg", "\\Music\\tone.wav", "\\MUSIC\\A.MP3"});
  player_->WriteList("Alpha.m3u", {});
  Start();
  EXPECT_EQ(noticeText_, QString());
  EXPECT_TRUE(window_->ShowAtStart());
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n") << "the default list is created";

  std::vector<std::string> expected = {"我的播放列表"};
  // Directory order is unspecified, so the expected order is read from the folder and not written
  // down. This runs after Start, when the default list's file exists too; it is skipped because it
  // already stands first.
  for (const auto& entry : fs::directory_iterator(player_->Root() / "System")) {
    const std::string name = entry.path().stem();
    if (name != "我的播放列表") expected.push_back(name);
  }
  EXPECT_EQ(Captions(), expected);
  EXPECT_EQ(Tabs()->currentIndex(), 0);
  EXPECT_EQ(Panel()->parentWidget(), Tabs()->widget(0));
  EXPECT_EQ(Button("BitBtn1")->parentWidget(), Tabs()->widget(0));
  // Positions are relative to the page that holds the buttons; the second arrow sits 61 pixels
  // below the first.
  EXPECT_EQ(Button("BitBtn1")->pos(), QPoint(568, 80));
  EXPECT_EQ(Button("BitBtn3")->pos(), QPoint(568, 141));
  EXPECT_EQ(Panel()->pos(), QPoint(10, 270));

  // Tab 0 is the default list, so with three lists Zed is either tab 1 or tab 2, depending on the
  // folder order.
  const int zed = expected[1] == "Zed" ? 1 : 2;
  EXPECT_EQ(Paths(zed), (std::vector<std::string>{"T:\\Music\\a.mp3", "T:\\Music\\b.ogg"}))
      << "rebased on the drive; WAV and the duplicate get no row";
  // The save command acts on the active list, so Zed has to be the current tab first. Its second
  // entry came in as G:\Music\b.ogg and goes back as \Music\b.ogg.
  Tabs()->setCurrentIndex(zed);
  window_->BitBtn5Click();
  EXPECT_EQ(player_->ReadList("Zed.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n\\Music\\b.ogg\r\n");
}

// Eleven lists take more than one row of tabs: every tab shows whole, none
// hidden behind scroll arrows, and the page's list, arrows and command
// panel still fit inside the page, whichever tab is active.
TEST_F(MainWindowTest, ManyListsWrapTheirTabsIntoRowsAndThePageStillFits) {
  // Ten files here and the default list make the eleven tabs.
  for (const char* name : {"跑步", "学习", "睡前", "经典老歌", "摇滚", "古典音乐", "英文歌", "车载", "华语金曲", "测试音"})
    player_->WriteList(std::string(name) + ".m3u", {});
  Start();
  // Qt settles the layout of widgets when they are shown, so geometry is read only after this.
  window_->show();
  ASSERT_EQ(window_->TabCount(), 11);
  gui::TabRows* bar = Tabs()->tabBar();
  EXPECT_GT(bar->RowCount(), 1);
  const QRect strip = bar->rect();
  for (int tab = 0; tab < window_->TabCount(); ++tab) {
    SCOPED_TRACE(tab);
    const QRect shown = bar->tabRect(tab);
    EXPECT_TRUE(strip.contains(shown)) << "the whole tab is in view";
    EXPECT_GE(shown.width(), bar->fontMetrics().horizontalAdvance(Tabs()->tabText(tab)) + 33) << "room for text and image";
    // Comparing each tab with those before it covers every pair once, 55 pairs for eleven tabs.
    for (int other = 0; other < tab; ++other) EXPECT_FALSE(shown.intersects(bar->tabRect(other))) << other;
  }
  for (const int tab : {0, 6, 10}) {
    SCOPED_TRACE(tab);
    ClickTab(tab, Qt::LeftButton);
    ASSERT_EQ(Tabs()->currentIndex(), tab);
    // The rectangle is asked for again after the click, because activating a tab can move its row.
    EXPECT_EQ(bar->tabRect(tab).bottom(), strip.bottom()) << "the active tab's row is next to the page";
    QWidget* page = Tabs()->currentWidget();
    const QRect list = window_->ListOf(tab)->geometry();
    EXPECT_EQ(Panel()->parentWidget(), page);
    for (QPushButton* arrow : {Button("BitBtn1"), Button("BitBtn3")}) {
      EXPECT_EQ(arrow->parentWidget(), page);
      EXPECT_TRUE(page->rect().contains(arrow->geometry())) << arrow->objectName().toStdString();
    }
    // A button's position is relative to the panel, so it is mapped to the page before the check.
    // With the panel at (10, 270), a button at (5, 5) lies at (15, 275) on the page.
    for (QPushButton* button : Panel()->findChildren<QPushButton*>())
      EXPECT_TRUE(page->rect().contains(QRect(Panel()->mapTo(page, button->pos()), button->size())))
          << button->text().toStdString();
    EXPECT_LE(list.bottom(), Panel()->geometry().top()) << "the list ends above the panel";
    EXPECT_LE(Button("BitBtn3")->geometry().bottom(), Panel()->geometry().top());
  }
}

// The panel and the arrow buttons move from page to page by changing their parent, so the parent
// shows whether they followed the switch.
TEST_F(MainWindowTest, SwitchingTabsSavesTheListLeftAndMovesTheButtons) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->AddTrack(kOgg, "b.ogg");
  player_->WriteList(kDefaultFile, {"\\Music\\a.mp3", "\\Music\\b.ogg"});
  player_->WriteList("other.m3u", {"\\Music\\a.mp3"});
  Start();
  window_->show();
  SelectRow(0, 0);
  // This takes the selected row, a.mp3, out of the list. No save command follows, so the file can
  // lose the entry only through the tab switch.
  window_->BitBtn4Click();
  ClickTab(1, Qt::LeftButton);
  EXPECT_EQ(Tabs()->currentIndex(), 1);
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\b.ogg\r\n");
  EXPECT_EQ(player_->ReadList("other.m3u"), "#EXTM3U\r\n\\Music\\a.mp3\r\n");
  EXPECT_EQ(Panel()->parentWidget(), Tabs()->widget(1));
  EXPECT_EQ(Button("BitBtn3")->parentWidget(), Tabs()->widget(1));
}

// The menu's commands act on the active list. If a right click opened the menu without switching
// first, the rename below would be aimed at the default list and not at the tab under the mouse.
TEST_F(MainWindowTest, RightClickOnATabActivatesItBeforeItsMenuActs) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList("second.m3u", {});
  Start();
  window_->show();
  ASSERT_TRUE(AddFile(0, "T:\\Music\\a.mp3"));
  ClickTab(1, Qt::RightButton);
  EXPECT_EQ(Tabs()->currentIndex(), 1);
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n") << "the list left was saved";
  EXPECT_TRUE(Find<QMenu>("PopupMenu1")->isVisible());
  // An open popup grabs mouse and keyboard in Qt, so it is closed before the dialog opens.
  Find<QMenu>("PopupMenu1")->hide();

  QString offered;
  ModalAnswer rename([&](QWidget*) {
    // Read before the answer is given, while the dialog still holds the name it opened with.
    offered = listName_.Name();
    AnswerListName(QStringLiteral("Renamed"));
  });
  window_->N3Click();
  EXPECT_EQ(offered, QStringLiteral("second")) << "the dialog offers the current name";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"我的播放列表", "Renamed"}));
  EXPECT_TRUE(fs::exists(player_->System("Renamed.m3u")));
  EXPECT_FALSE(fs::exists(player_->System("second.m3u")));
}

TEST_F(MainWindowTest, NewListsRefuseTakenAndInvalidNames) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList("Road.m3u", {});
  Start();
  ASSERT_TRUE(AddFile(0, "T:\\Music\\a.mp3"));

  {
    // Declared ahead of `name`, whose handler fills it, so it is destroyed after that handler is
    // gone.
    std::optional<ModalAnswer> taken;  // waits for the box only once the name is given
    ModalAnswer name([&](QWidget*) {
      // The list on the player is called Road, so this name is taken only if case is ignored,
      // which holds even where the file system would allow both files.
      AnswerListName(QStringLiteral("road"));
      taken.emplace([](QWidget* box) { Accept(box); });
    });
    window_->N1Click();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->Title(), QStringLiteral("创建失败"));
    EXPECT_EQ(taken->Text(), QStringLiteral("相同名称的列表文件已经存在！"));
  }
  // Each name fails in its own way: empty, a slash, a path leading out of the folder, a reserved
  // Windows device name, and a period at the end.
  for (const QString& bad : {QStringLiteral(""), QStringLiteral("a/b"), QStringLiteral("..\\up"), QStringLiteral("CON"),
                            QStringLiteral("dots.")}) {
    ModalAnswer name([&](QWidget*) { AnswerListName(bad); });
    window_->N1Click();
    // Shows that the dialog did open, so the unchanged counts below mean a refusal and not a
    // command that did nothing.
    EXPECT_TRUE(name.Answered());
  }
  {
    ModalAnswer cancel([this](QWidget*) { Child<QPushButton>(listName_, "Button2")->click(); });
    window_->N1Click();
  }
  EXPECT_EQ(window_->TabCount(), 2);
  EXPECT_EQ(Session().ListCount(), 2);
  EXPECT_FALSE(fs::exists(player_->Root() / "up.m3u"));
  // The row added at the start is still unsaved here. It reaches the file only when the accepted
  // name below makes the window leave this list.
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n") << "nothing saved by refused commands";

  // Starts as something other than empty, so the check fails if the dialog never opens.
  QString offered = QStringLiteral("unset");
  ModalAnswer name([&](QWidget*) {
    offered = listName_.Name();
    AnswerListName(QStringLiteral("新列表"));
  });
  window_->N1Click();
  EXPECT_EQ(offered, QString()) << "a new list starts from an empty name";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"我的播放列表", "Road", "新列表"}));
  EXPECT_EQ(Tabs()->currentIndex(), 2);
  EXPECT_EQ(Panel()->parentWidget(), Tabs()->widget(2));
  EXPECT_EQ(player_->ReadList("新列表.m3u"), "#EXTM3U\r\n");
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n") << "the list left was saved";
}

TEST_F(MainWindowTest, RenameAndDeleteKeepTheDefaultList) {
  player_->WriteList("one.m3u", {});
  player_->WriteList("two.m3u", {});
  Start();
  {
    // Should a question come up after all, rejecting it changes nothing, and Answered records that
    // it was asked.
    ModalAnswer none([](QWidget* d) { Reject(d); }, 300);
    window_->N3Click();
    window_->N5Click();
    EXPECT_FALSE(none.Answered()) << "the default list asks nothing";
  }
  EXPECT_EQ(window_->TabCount(), 3);
  EXPECT_TRUE(fs::exists(player_->System(kDefaultFile)));

  Tabs()->setCurrentIndex(1);
  // The names are taken from the tabs because the folder order decides which of the two lists
  // comes first.
  const std::string first = Captions()[1];
  const std::string other = Captions()[2];
  {
    std::optional<ModalAnswer> taken;
    ModalAnswer name([&](QWidget*) {
      AnswerListName(QString::fromStdString(other));
      taken.emplace([](QWidget* box) { Accept(box); });
    });
    window_->N3Click();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->Text(), QStringLiteral("相同名称的列表文件已经存在！"));
  }
  EXPECT_EQ(Captions()[1], first);

  // No tab follows this one, so the selection has to go back to the start. The tab, the session's
  // entry and the file must all disappear together.
  Tabs()->setCurrentIndex(2);  // the last tab
  window_->N5Click();
  EXPECT_EQ(window_->TabCount(), 2);
  EXPECT_EQ(Session().ListCount(), 2);
  EXPECT_EQ(Tabs()->currentIndex(), 0) << "after the last tab, the first";
  EXPECT_EQ(Panel()->parentWidget(), Tabs()->widget(0));
  EXPECT_FALSE(fs::exists(player_->System(other + ".m3u")));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"我的播放列表", first}));
}

TEST_F(MainWindowTest, AListThatCouldNotBeReadIsLeftAlone) {
  fs::create_directory(player_->System("locked.m3u"));  // listed, but no file to read
  Start();
  ASSERT_EQ(window_->TabCount(), 2);
  ModalAnswer noBox([](QWidget* box) { Accept(box); });  // a save attempt would report a failure
  // The save command is given on the unreadable list, which is then left for another tab. Either
  // step would save an ordinary list; here it would put a list whose contents were never read in
  // place of what is on the player.
  Tabs()->setCurrentIndex(1);
  window_->BitBtn5Click();
  Tabs()->setCurrentIndex(0);
  window_->close();
  EXPECT_FALSE(noBox.Answered()) << "no save was tried";
  EXPECT_TRUE(fs::is_directory(player_->System("locked.m3u")));
}

TEST_F(MainWindowTest, ASaveTheFileSystemRefusesIsReported) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList("keep.m3u", {"\\Music\\a.mp3"});
  Start();
  Tabs()->setCurrentIndex(1);
  // The file is swapped only after the list has been loaded. Had the folder been there at Start,
  // the list would count as unread and no save would be tried, as in the test before.
  fs::remove(player_->System("keep.m3u"));
  fs::create_directory(player_->System("keep.m3u"));  // the save can't replace a folder
  ModalAnswer failed([](QWidget* box) { Accept(box); });
  window_->BitBtn5Click();
  EXPECT_EQ(failed.Title(), QStringLiteral("保存失败"));
  EXPECT_TRUE(failed.Text().contains(QStringLiteral("keep")));
}

TEST_F(MainWindowTest, AFailedSaveNamesItsCause) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList("keep.m3u", {"\\Music\\a.mp3"});
  Start();
  Tabs()->setCurrentIndex(1);
  // The list was loaded while the file could still be written, so the save is tried, and the
  // notice must give the read-only file as the cause.
  fs::permissions(player_->System("keep.m3u"), fs::perms::owner_read);
  ModalAnswer failed([](QWidget* box) { Accept(box); });
  window_->BitBtn5Click();
  EXPECT_TRUE(failed.Text().contains(QStringLiteral("只读"))) << failed.Text().toStdString();
}

// Closing puts the window away into the tray, unless the settings say to
// quit; without a notification area (as offscreen) nothing could bring a
// hidden window back, so closing quits, after the same save. Each case on a
// window of its own: one that quits is closed for good.
class MainWindowCloseTest : public MainWindowTest,
                            public ::testing::WithParamInterface<std::tuple<bool, std::string, bool>> {};

// The parameters are whether the tray icon is shown, the value of DECKLIST_CLOSE, and whether
// closing is expected to quit. The window is invisible after both outcomes, so only the formClosed
// signal tells them apart.
TEST_P(MainWindowCloseTest, HidesIntoTheTrayOrQuitsAndSavesEitherWay) {
  const auto [tray, closeSetting, quits] = GetParam();
  player_->AddTrack(kMp3, "a.mp3");
  Start();
  auto* trayIcon = window_->findChild<QSystemTrayIcon*>(QStringLiteral("CoolTrayIcon1"));
  ASSERT_NE(trayIcon, nullptr);
  trayIcon->setVisible(tray);
  // An empty parameter stands for a variable that is not set at all, which is a different case
  // from one set to an empty value.
  if (!closeSetting.empty())
    setenv("DECKLIST_CLOSE", closeSetting.c_str(), 1);
  else
    unsetenv("DECKLIST_CLOSE");
  window_->show();
  // Leaves an unsaved row, so the file can match below only if closing saved the list.
  ASSERT_TRUE(AddFile(0, "T:\\Music\\a.mp3"));
  // A spy counts only the signals sent after it was made, so it has to exist before the close.
  QSignalSpy closed(window_.get(), &Tfrm_Main::formClosed);
  window_->close();
  // The environment belongs to the whole process, so the setting is removed before it can reach
  // later tests.
  unsetenv("DECKLIST_CLOSE");
  EXPECT_EQ(closed.count(), quits ? 1 : 0);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n") << "the active list is saved";
  // A window that was only hidden can be shown again, and the exit command must then raise the
  // count from 0 to 1.
  if (!quits) {
    window_->show();
    window_->X1Click();
    EXPECT_EQ(closed.count(), 1) << "the exit command ends the program";
  }
}

// With a tray, only "quit" ends the program on closing; without one, even "hide" does.
INSTANTIATE_TEST_SUITE_P(TrayAndSetting, MainWindowCloseTest,
                         ::testing::Values(std::make_tuple(true, "", false), std::make_tuple(true, "hide", false),
                                           std::make_tuple(true, "quit", true), std::make_tuple(false, "", true),
                                           std::make_tuple(false, "hide", true)),
                         [](const auto& info) {
                           // GoogleTest needs a distinct name for each case: (true, "hide")
                           // becomes TrayClosehide, and (false, "") becomes NoTrayCloseUnset.
                           const std::string& setting = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param) ? "Tray" : "NoTray") + "Close" +
                                  (setting.empty() ? "Unset" : setting);
                         });

// Without a notification area the window is all there is: it shows without a
// player, stays when the player goes, takes the lists of one that arrives,
// and its tab menu offers the exit command.
TEST_F(MainWindowTest, WithoutATrayTheWindowStaysAndTheTabMenuOffersExit) {
  // Set before Start, so the window already comes up without a tray.
  withTray_ = false;
  UnplugPlayer();
  Start();
  EXPECT_EQ(noticeText_, QStringLiteral("请连接好您的Korvex Tunelet设备！"));
  EXPECT_TRUE(window_->ShowAtStart()) << "else nothing could ever show it";
  window_->show();

  player_->PlugIn();
  window_->WMDeviceChange(kDbtDeviceArrival);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Captions(), std::vector<std::string>{"我的播放列表"}) << "no tray click to wait for";

  UnplugPlayer();
  window_->WMDeviceChange(kDbtDeviceRemoveComplete);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->TabCount(), 0);

  auto* tabMenu = Find<QMenu>("PopupMenu1");
  // Sending the signal by hand lets the window adjust the menu as it would before opening it,
  // without a popup that must be closed again.
  emit tabMenu->aboutToShow();
  QStringList visible;
  for (QAction* action : tabMenu->actions())
    if (action->isVisible() && !action->isSeparator()) visible << action->text();
  EXPECT_TRUE(visible.contains(QStringLiteral("退出")));
}

TEST_F(MainWindowTest, BothMenusOfferSettingsAndSafeRemovalAndWithATrayNoExtraExit) {
  Start();
  for (const char* menuName : {"PopupMenu1", "PopupMenu2"}) {
    auto* menu = Find<QMenu>(menuName);
    emit menu->aboutToShow();
    QStringList visible;
    for (QAction* action : menu->actions())
      if (action->isVisible() && !action->isSeparator()) visible << action->text();
    EXPECT_TRUE(visible.contains(QStringLiteral("设置…"))) << menuName;
    EXPECT_TRUE(visible.contains(QStringLiteral("安全移除播放器"))) << menuName;
    // The list is searched for a whole caption, so the tray menu's own entry, which carries a
    // shortcut in its text, does not match.
    EXPECT_FALSE(visible.contains(QStringLiteral("退出"))) << menuName << ": with a tray, its own 退出(&X) ends the program";
  }
}

TEST_F(MainWindowTest, SafeRemovalWithoutUDisksSaysSoAndKeepsEverything) {
  player_->AddTrack(kMp3, "a.mp3");
  Start();
  window_->show();
  // An unsaved row, so that a save made ahead of the refusal would show up in the file.
  ASSERT_TRUE(AddFile(0, "T:\\Music\\a.mp3"));
  ModalAnswer notice([](QWidget* box) { Accept(box); });
  window_->EjectClick();
  // The test's system bus has no UDisks2, or one that knows no temporary folder.
  EXPECT_EQ(notice.Title(), QStringLiteral("安全移除播放器"));
  EXPECT_TRUE(notice.Text().contains(QStringLiteral("什么也没有做"))) << notice.Text().toStdString();
  EXPECT_EQ(window_->TabCount(), 1);
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n") << "nothing is saved when nothing can be removed";
}

TEST_F(MainWindowTest, PullingThePlayerOutDropsTheTabsWithoutSaving) {
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList(kDefaultFile, {"\\Music\\a.mp3"});
  player_->WriteList("second.m3u", {"\\Music\\a.mp3"});
  player_->WriteList("third.m3u", {});
  Start();
  window_->show();
  SelectRow(0, 0);
  window_->BitBtn4Click();  // an edit that goes with the player

  testsupport::TempDir stick;
  platform::DriveTable::Instance().Map('S', stick.Path());
  platform::DriveTable::Instance().Map('S', {});
  // The removal message does not say which device left. The player's drive is still there, so the
  // lists stay, and the last balloon is still the one for its connection.
  window_->WMDeviceChange(kDbtDeviceRemoveComplete);  // another device left: the player stays
  EXPECT_TRUE(Session().ListsLoaded());
  EXPECT_EQ(window_->TabCount(), 3);
  EXPECT_EQ(window_->LastBalloon(), QStringLiteral("Korvex Tunelet成功连接！"));

  UnplugPlayer();
  window_->WMDeviceChange(kDbtDeviceRemoveComplete);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(Session().ListsLoaded());
  EXPECT_EQ(window_->TabCount(), 0);
  EXPECT_EQ(Session().ListCount(), 0);
  EXPECT_EQ(Session().PlayerDrive(), "");
  EXPECT_EQ(window_->LastBalloon(), QStringLiteral("您的Tunelet已从机器上拔出！"));
  // The row taken out above is still in the file, so dropping the tabs did not write the edited
  // list.
  EXPECT_EQ(player_->ReadList(kDefaultFile), "#EXTM3U\r\n\\Music\\a.mp3\r\n");

  player_->PlugIn();
  window_->WMDeviceChange(kDbtDeviceArrival);
  window_->CoolTrayIcon1Click();
  EXPECT_TRUE(window_->isVisible());
  // The lists are read from the player again, so the row whose removal was never saved is back.
  EXPECT_EQ(Paths(0), std::vector<std::string>{"T:\\Music\\a.mp3"});
  EXPECT_EQ(window_->TabCount(), 3);
  // Qt deletes a widget's children along with it, so the panel and the arrows must not go down
  // with the old pages; here they sit on the new first page.
  EXPECT_EQ(Panel()->parentWidget(), Tabs()->widget(0));
  EXPECT_EQ(Button("BitBtn3")->parentWidget(), Tabs()->widget(0));
}

TEST_F(MainWindowTest, TheAboutBoxShowsWithoutBlocking) {
  Start();
  // The call must return while the box is still open, or the checks below would find it closed.
  window_->N8Click();
  EXPECT_TRUE(about_.isVisible());
  EXPECT_FALSE(about_.isModal());
}

}  // namespace
}  // namespace decklist::gui::testing
