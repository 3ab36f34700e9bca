#pragma once
// The main window: one tab per playlist of the player, a shared panel of
// command buttons and two arrow buttons that move to the active tab, the
// tab, row and tray menus, the tray icon, and the player coming and going.
// The playlist files and records are PlaylistCollection's business; this
// class keeps the tabs in step with its records (record i is tab i).
//
// The handlers are public so that tests drive them as the user would.
#include <QWidget>
#include <functional>
#include <string>

#include "PlaylistCollection.h"
#include "PlaylistTabs.h"

class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTreeWidget;

namespace decklist {

class DeviceWatcher;
class TAboutMe;
class TFileDragListView;
class TFrm_SetTitle;

class Tfrm_Main : public QWidget, public PlaylistTabs {
  Q_OBJECT
 public:
  // Runs the start-up: finds the player, initialises the tag library and
  // loads the lists, or says that no player is connected (a modal box).
  explicit Tfrm_Main(QWidget* parent = nullptr);
  ~Tfrm_Main() override;

  // The dialogs the window's commands open; created after the window.
  void SetListNameDialog(TFrm_SetTitle* dialog) { listNameDialog_ = dialog; }
  void SetAboutBox(TAboutMe* about) { aboutBox_ = about; }
  // Opened on the active list's selected row (track information, lyrics).
  std::function<void(QTreeWidget*)> showTrackInfo;
  std::function<void(QTreeWidget*)> showLyrics;

  // Whether the window shows when the program starts (a player was found).
  bool ShowAtStart() const { return ListsLoaded; }

  // PlaylistTabs
  std::string PlayerDrive() const override { return Lists.PlayerDrive; }
  int TabCount() const override;
  std::string TabCaption(int tab) const override;
  QTreeWidget* TrackList(int tab) const override;
  bool AddFile(int tab, const std::string& pathAnsi) override;
  void SaveList(int tab) override;

  TFileDragListView* ListOf(int tab) const;
  TFileDragListView* ActiveList() const;
  // The text of the last balloon the tray icon was asked to show.
  QString LastBalloon() const { return lastBalloon_; }

  // Playlists (start-up, collection, tab menu).
  void FormCreate();
  void LoadAllLists(const std::string& folder);
  bool OpenListTab(const std::string& fullPath);
  void SaveActiveList();
  void CloseAllLists();
  void N1Click();  // new list
  void N3Click();  // rename list
  void N5Click();  // delete list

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
  void ListViewKeyUp(int key);

  // Tray and device.
  void CoolTrayIcon1Click();
  void N6Click();  // show the main window
  void N8Click();  // about
  void X1Click();  // exit
  void WMDeviceChange(unsigned eventCode);

  // Controls, by the names the commands use.
  QTabWidget* PageControl1 = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn4 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QPushButton* BitBtn6 = nullptr;
  QPushButton* BitBtn7 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QMenu* PopupMenu1 = nullptr;  // tab menu
  QMenu* PopupMenu2 = nullptr;  // tray menu
  QMenu* PopupMenu3 = nullptr;  // row menu
  QSystemTrayIcon* CoolTrayIcon1 = nullptr;

  PlaylistCollection Lists;  // PlayerDrive, ListFolder, ListInfos
  bool Switching = false;
  bool ListsLoaded = false;
  bool ExitRequested = false;

 signals:
  // The window closed for good (the exit command): the program ends.
  void formClosed();
  // A device came or went and PlayerDrive was probed anew.
  void devicesChanged();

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

  void FormClose();
  void OnCurrentTabChanged(int index);
  void SelectTabWithoutSaving(int index);
  void ParkSharedControls();
  void ShowBalloon(const QString& text);
  void ShowNotice(const QString& text, const QString& caption);
  void ShowNoPlayerNotice();

  TFrm_SetTitle* listNameDialog_ = nullptr;
  TAboutMe* aboutBox_ = nullptr;
  DeviceWatcher* deviceWatcher_ = nullptr;
  QString lastBalloon_;
  int shownTab_ = -1;               // the tab whose list a change of tab leaves
  bool leavingTabSaved_ = false;    // the list being left was saved already
  bool libraryReleased_ = false;
};

}  // namespace decklist
