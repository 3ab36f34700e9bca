// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a view over the player session. One tab per list of the
// session, a shared panel of command buttons and two arrow buttons that move
// to the active tab, the tab, row and tray menus, the tray icon, and the
// notices of the player coming and going. The lists, their files and the
// save-on-leaving rule are the session's; the handlers forward to it.
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "core/session/PlayerSession.h"
#include "core/glance/PlayerGlance.h"
#include "gui/GuiNamespace.h"

class QAction;
class QItemSelectionModel;
class QFileDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;

namespace decklist::gui {

class TAboutMe;
class TFileDragListView;
class TFrm_SetTitle;
class CapacityBar;
class PageControl;
class SettingsWindow;
class ShellCopyPrompts;
class UnlistedMusicWindow;

class Tfrm_Main : public QWidget {
  Q_OBJECT
 public:
  // Builds the window over `session`; FormCreate runs the start-up.
  explicit Tfrm_Main(PlayerSession& session, QWidget* parent = nullptr);
  ~Tfrm_Main() override;

  // The dialogs the window's commands open; created after the window.
  void SetListNameDialog(TFrm_SetTitle* dialog);
  void SetAboutBox(TAboutMe* about) { aboutBox_ = about; }
  // The player at a glance: the capacity bar, the missing rows and the music
  // in no list follow it. Set once, after the window; it outlives the window.
  void SetPlayerGlance(PlayerGlance* glance);

  PlayerSession& Session() const { return session_; }
  // Whether the window shows when the program starts: a player was found,
  // or there is no notification area to wait in.
  bool ShowAtStart() const { return session_.ListsLoaded() || !HasTray(); }
  // Whether the tray icon shows in a notification area.
  bool HasTray() const;
  int TabCount() const;
  TFileDragListView* ListOf(int tab) const;
  TFileDragListView* ActiveList() const;
  // The text of the last balloon the tray icon was asked to show.
  QString LastBalloon() const { return lastBalloon_; }
  // The copy's questions and progress window, for every list of the window.
  gui::ShellCopyPrompts& CopyPrompter() const { return *copyPrompts_; }

  // Start-up: finds the player and loads its lists, or says that no player
  // is connected.
  void FormCreate();
  void SaveActiveList();
  void N1Click();  // new list
  void N3Click();  // rename list
  void N5Click();  // delete list
  // Beyond the list commands: a desktop playlist imported as a new list,
  // the active list exported for desktop players.
  void ImportListClick();
  void ExportListClick();
  // Files given on the command line: desktop playlists imported as new
  // lists, music added to the active list, one batch after the other.
  void OpenFiles(const QStringList& files);
  // The player at a glance: rows whose file is gone removed from the active
  // list, and the music of the player that no list names.
  void PurgeMissingClick();
  void UnlistedMusicClick();

  // Tabs.
  void PageControl1Changing();
  void PageControl1Change();
  void PageControl1MouseDown(Qt::MouseButton button, const QPoint& pos);

  // Row commands.
  void BitBtn1Click();  // move up
  void BitBtn3Click();  // move down
  void BitBtn4Click();  // delete row
  void BitBtn5Click();  // save list
  void BitBtn2Click();  // add music
  void BitBtn6Click();  // track information
  void BitBtn7Click();  // lyrics
  void ListViewDblClick();
  // Beyond the row commands: undo and redo of the active list's edits, a
  // sort by a column (again by the same column: descending), the filter
  // box, the lyrics of the whole list, the selection added to another list.
  void UndoClick();
  void RedoClick();
  void SortClick(int column, std::optional<bool> descending = std::nullopt);
  void FindClick();
  void LyricsForListClick();
  void AddSelectionToList(ListId target);
  void ListViewKeyUp(int key);

  // Tray and device.
  void CoolTrayIcon1Click();
  void N6Click();  // show the main window
  void N8Click();  // about
  void X1Click();  // exit
  // Beyond the tray's commands: the settings window, safe removal of the
  // player, and the exit command of the tab menu where there is no tray.
  void SettingsClick();
  void EjectClick();
  void SetSettingsWindow(gui::SettingsWindow* window) { settingsWindow_ = window; }
  // The text of the last notice of safe removal.
  QString LastEjectNotice() const { return lastEjectNotice_; }
  void WMDeviceChange(unsigned eventCode);

 signals:
  // The window closed for good (the exit command): the program ends.
  void formClosed();
  // The track information or lyrics command on a list's selected row.
  // The track commands on list `list`: its view's selection, its selected row.
  void trackInfoRequested(int list, QItemSelectionModel* rows);
  void lyricsRequested(int list, int row);
  // The capacity bar shows the player's figures: with it the window's last
  // part is in place.
  void capacityShown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Window construction, by part.
  void BuildDecorations();
  void BuildTabsAndButtons();
  void BuildMenus();
  void BuildTray();
  void CentreOnDesktop();
  void FollowSession();

  // What the session's signals change in the window.
  void AddListTab(ListId id);
  void RemoveListTab(ListId id);
  void RemoveAllTabs();
  void ShowActiveList(ListId id);
  int TabOf(ListId id) const;
  void OnCurrentTabChanged(int index);
  void ParkSharedControls();
  // Places a page's list, and the shared controls on the active page, for
  // the height the rows of tabs leave the pages.
  void LayOutPage(QWidget* page);
  void LoadListsAndShow();
  void ShowBalloon(const QString& text);
  void ShowNoPlayerNotice();
  // Starts the next batch of the files to open once no window waits for the user.
  void OpenNextFiles();
  // Runs a command on the active list when a row of it is selected, or only
  // focuses the list.
  template <typename Command>
  void OnSelectedRow(Command command);

  void BuildEditCommands();
  void AddRowsToList(ListId source, const std::vector<int>& rows, ListId target);
  // A drag over the tab bar: rows of one list dropped on another's tab.
  bool FollowRowsOverTabs(QEvent* event);
  void HideFilterBox();
  // The lyrics of these rows of the active list, in one batch window.
  void FetchLyricsFor(TFileDragListView& list, const std::vector<int>& rows);

  void RequestCheckSoon();
  // Whether closing the window ends the program: always without a tray.
  bool CloseQuits() const;
  // The player as UDisks2 names it, looked up once per drive.
  QString PlayerName();
  void ShowEjectNotice(const QString& text);

  PlayerSession& session_;
  std::unique_ptr<gui::ShellCopyPrompts> copyPrompts_;
  PlayerGlance* glance_ = nullptr;
  gui::CapacityBar* capacityBar_ = nullptr;
  gui::UnlistedMusicWindow* unlistedMusic_ = nullptr;
  TFrm_SetTitle* listNameDialog_ = nullptr;
  TAboutMe* aboutBox_ = nullptr;
  QString lastBalloon_;
  // Given to open, not yet started, each with the list shown when it was
  // given: music joins that list even after an import shows its new one.
  struct PendingFile {
    QString file;
    std::optional<ListId> list;
  };
  QList<PendingFile> pendingFiles_;
  QString lastEjectNotice_;
  gui::SettingsWindow* settingsWindow_ = nullptr;
  std::string playerNameDrive_;
  QString playerName_;
  QAction* tabMenuExit_ = nullptr;
  QLineEdit* filterBox_ = nullptr;  // "FilterBox", above the active list while shown
  QMenu* addToListMenu_ = nullptr;
  std::map<ListId, std::pair<int, bool>> sortedBy_;  // the column and direction of each list's last sort
  bool exitRequested_ = false;

  gui::PageControl* tabs_ = nullptr;        // "PageControl1"
  QWidget* commandPanel_ = nullptr;         // "Panel1"
  QPushButton* moveUpButton_ = nullptr;     // "BitBtn1" ↑
  QPushButton* addMusicButton_ = nullptr;   // "BitBtn2" 添加音乐
  QPushButton* moveDownButton_ = nullptr;   // "BitBtn3" ↓
  QPushButton* deleteRowButton_ = nullptr;  // "BitBtn4" 删除
  QPushButton* saveListButton_ = nullptr;   // "BitBtn5" 保存列表
  QPushButton* trackInfoButton_ = nullptr;  // "BitBtn6" 文件信息
  QPushButton* lyricsButton_ = nullptr;     // "BitBtn7" 下载歌词
  QFileDialog* addMusicDialog_ = nullptr;   // "OpenDialog1"
  QMenu* tabMenu_ = nullptr;                // "PopupMenu1"
  QMenu* trayMenu_ = nullptr;               // "PopupMenu2"
  QMenu* rowMenu_ = nullptr;                // "PopupMenu3"
  QSystemTrayIcon* trayIcon_ = nullptr;     // "CoolTrayIcon1"
};

}  // namespace decklist::gui
