// Start-up and the playlist tabs: loading, saving, the tab menu's new,
// rename and delete, switching tabs and tearing the tabs down.
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include <exception>

#include "FileDragListView.h"
#include "MainWindowArt.h"
#include "PlayerDrive.h"
#include "QtAnsi.h"
#include "Unit_Main.h"
#include "Unit_SetTitle.h"
#include "trackmeta/TrackMeta.h"

namespace decklist {
namespace {

// Positions inside a tab page, not in the window. The arrows are 49 high, so the upper one ends at
// 129 and leaves 12 pixels before the lower one at 141.
constexpr QPoint kListPos(18, 21);
constexpr QPoint kPanelPos(10, 270);
constexpr QPoint kUpArrowPos(568, 80);
constexpr QPoint kDownArrowPos(568, 141);

// Sets a flag for the length of a scope.
class FlagScope {
 public:
  // The flag ends up false whatever it was before. Two scopes on the same flag must therefore not
  // be nested, or the inner one would clear it too early.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Runs at the end of the constructor, when the controls exist. The drive is looked up first,
// because it decides whether lists are loaded at all; without one the window stays without tabs
// and a notice is shown.
void Tfrm_Main::FormCreate() {
  Switching = false;
  ExitRequested = false;
  Lists.SetPlayerDrive(FindPlayerDrive());
  DllEnterPoint(kDllProcessAttach);  // before any list is loaded: loading reads tags
  Lists.ListInfos.clear();
  if (!Lists.PlayerDrive.empty()) {
    LoadAllLists(Lists.ListFolder);
    ListsLoaded = true;
  } else {
    ListsLoaded = false;
    ShowNoPlayerNotice();
  }
}

void Tfrm_Main::LoadAllLists(const std::string& folder) {
  Lists.ListFolder = folder;
  for (const std::string& path : Lists.PlaylistPaths()) OpenListTab(path);
  SelectTabWithoutSaving(0);
  // Called directly because Qt sends no change signal when tab 0 is current already, which it is
  // once the first tab has been added.
  PageControl1Change();
}

// Appends a tab for the playlist. The new record is the last in ListInfos and the new page the
// last tab, so tab n and ListInfos[n] describe the same list; the rest of the window relies on
// that match. The tab is added even when the file could not be read; the return value alone
// reports that.
bool Tfrm_Main::OpenListTab(const std::string& fullPath) {
  const std::vector<std::string> tracks = Lists.Open(fullPath);
  const M3uFileInfo& info = Lists.ListInfos.back();

  auto* page = new QWidget;
  // The list is given a function instead of the drive itself, so it sees the value current at the
  // time it asks.
  auto* list = new TFileDragListView([this] { return Lists.PlayerDrive; }, page);
  list->move(kListPos);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this,
          [this, list](const QPoint& pos) { PopupMenu3->popup(list->viewport()->mapToGlobal(pos)); });
  connect(list, &QAbstractItemView::doubleClicked, this, [this] { ListViewDblClick(); });
  connect(list, &TFileDragListView::keyReleased, this, [this](int key) { ListViewKeyUp(key); });
  // The page was made without a parent; addTab hands it to the page control.
  PageControl1->addTab(page, TabImage(), FromAnsi(info.Name));

  for (const std::string& track : tracks) {
    try {
      list->AddFile(track);  // refused entries vanish from the file at the next save
    } catch (const std::exception&) {
      // One track's failure does not stop the others.
    }
  }
  return !info.ReadFailed;
}

// Writes the rows as they stand in the tab, so the order on screen becomes the order in the file.
// A tab without a list or without a record is skipped silently; a failed write is reported to the
// user.
void Tfrm_Main::SaveList(int tab) {
  TFileDragListView* list = ListOf(tab);
  if (list == nullptr || static_cast<size_t>(tab) >= Lists.ListInfos.size()) return;
  if (Lists.Save(static_cast<size_t>(tab), list->RowPaths()) == PlaylistCollection::SaveResult::Failed) {
    ShowNotice(QStringLiteral("列表“%1”保存失败！").arg(FromAnsi(Lists.ListInfos[static_cast<size_t>(tab)].Name)),
               QStringLiteral("保存失败"));
  }
}

void Tfrm_Main::SaveActiveList() { SaveList(PageControl1->currentIndex()); }

// Takes down the tabs without saving them, so whatever must be kept has to be saved before this
// call.
void Tfrm_Main::CloseAllLists() {
  FlagScope switching(Switching);
  hide();
  Lists.ListInfos.clear();
  // The shared controls outlive the pages: parked on the window, they must
  // not follow a change of the active tab onto a page about to go.
  const QSignalBlocker quiet(PageControl1);
  ParkSharedControls();
  while (PageControl1->count() > 0) {
    QWidget* page = PageControl1->widget(0);
    PageControl1->removeTab(0);
    // removeTab takes the page out but does not destroy it, so it is deleted here, and its track
    // list goes with it.
    delete page;
  }
  // No tab is shown any more, so the next change of tab finds nothing to save.
  shownTab_ = -1;
}

// Creates the playlist file, opens it as the last tab and goes there. Adding a tab leaves the
// current one current, so PageControl1Changing still saves the list being left, provided it runs
// before the selection moves.
void Tfrm_Main::N1Click() {
  if (listNameDialog_ == nullptr) return;
  listNameDialog_->Edit1->clear();
  if (listNameDialog_->exec() != QDialog::Accepted) return;
  std::string createdPath;
  switch (Lists.Create(ToAnsi(listNameDialog_->Edit1->text()), createdPath)) {
    case PlaylistCollection::NameResult::Exists:
      ShowNotice(QStringLiteral("相同名称的列表文件已经存在！"), QStringLiteral("创建失败"));
      return;
    case PlaylistCollection::NameResult::Done:
      break;
    default:
      return;  // not a valid file name, or the file system refused it
  }
  OpenListTab(createdPath);
  PageControl1Changing();  // the list being left is saved
  SelectTabWithoutSaving(PageControl1->count() - 1);
  PageControl1Change();
}

// The default list can't be renamed. The tab's caption changes after the rename has succeeded, so
// it never shows a name the file did not get.
void Tfrm_Main::N3Click() {
  const int tab = PageControl1->currentIndex();
  if (tab < 0 || Lists.IsDefaultList(static_cast<size_t>(tab)) || listNameDialog_ == nullptr) return;
  listNameDialog_->Edit1->setText(FromAnsi(Lists.ListInfos[static_cast<size_t>(tab)].Name));
  if (listNameDialog_->exec() != QDialog::Accepted) return;
  const std::string name = ToAnsi(listNameDialog_->Edit1->text());
  switch (Lists.Rename(static_cast<size_t>(tab), name)) {
    case PlaylistCollection::NameResult::Exists:
      ShowNotice(QStringLiteral("相同名称的列表文件已经存在！"), QStringLiteral("创建失败"));
      break;
    case PlaylistCollection::NameResult::Done:
      PageControl1->setTabText(tab, FromAnsi(name));
      break;
    default:
      break;  // the same name, not a valid name, or refused: nothing changes
  }
}

// Removes the tab once its list has been deleted. Switching stays set throughout, so that the
// changes of tab this causes don't save a list that was just deleted.
void Tfrm_Main::N5Click() {
  const int tab = PageControl1->currentIndex();
  if (tab < 0 || !Lists.Delete(static_cast<size_t>(tab))) return;
  FlagScope switching(Switching);
  // Picks the right-hand neighbour, or the first tab when the last one goes: of three tabs,
  // deleting 1 leads to 2 and deleting 2 leads to 0. A sole tab gives 0, itself, so the shared
  // controls are parked instead; left on the page, they would be deleted with it.
  const int next = tab + 1 < PageControl1->count() ? tab + 1 : 0;
  if (next == tab) {
    ParkSharedControls();
  } else {
    PageControl1->setCurrentIndex(next);  // moves the shared controls; nothing is saved
  }
  QWidget* page = PageControl1->widget(tab);
  PageControl1->removeTab(tab);
  delete page;
  // Removing a tab shifts those after it down by one, so the index is read again: after deleting
  // tab 1 of three, the former tab 2 is number 1.
  shownTab_ = PageControl1->currentIndex();
}

void Tfrm_Main::PageControl1Changing() {
  if (!Switching) SaveActiveList();
}

// Moves the shared controls onto the current page. Qt hides a widget when its parent changes, so
// each one has to be shown again. Running this twice for the same page does no harm, which lets
// callers invoke it without knowing whether Qt has signalled a change.
void Tfrm_Main::PageControl1Change() {
  QWidget* page = PageControl1->currentWidget();
  if (page == nullptr) return;
  Panel1->setParent(page);
  Panel1->move(kPanelPos);
  BitBtn1->setParent(page);
  BitBtn1->move(kUpArrowPos);
  BitBtn3->setParent(page);
  BitBtn3->move(kDownArrowPos);
  for (QWidget* control : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn3)})
    control->show();
  Panel1->raise();
}

// Makes the tab under the pointer current before its menu opens, because the menu's rename and
// delete act on the current tab. The list being left is saved first; a press beside the tabs does
// nothing.
void Tfrm_Main::PageControl1MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  const int tab = PageControl1->tabBar()->tabAt(pos);
  if (tab < 0) return;
  PageControl1Changing();
  SelectTabWithoutSaving(tab);
  PageControl1Change();
  PopupMenu1->popup(PageControl1->tabBar()->mapToGlobal(pos));
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PageControl1->tabBar() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      PageControl1MouseDown(mouse->button(), mouse->position().toPoint());
      // Reports the right press as handled, so the tab bar doesn't process it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Needs shownTab_ because Qt passes just the new index; the old one has to be remembered here.
// Going from 0 to 2 saves list 0, then stores 2.
void Tfrm_Main::OnCurrentTabChanged(int index) {
  // Qt reports a change of tab after it happened: the list left is saved
  // now, unless the change came from code that saved it already.
  if (!Switching && !leavingTabSaved_ && shownTab_ >= 0 && shownTab_ != index) SaveList(shownTab_);
  shownTab_ = index;
  PageControl1Change();
}

// For callers that have already saved or have nothing to save. shownTab_ is set again afterwards
// because selecting the tab that is already current sends no signal.
void Tfrm_Main::SelectTabWithoutSaving(int index) {
  FlagScope saved(leavingTabSaved_);
  PageControl1->setCurrentIndex(index);
  shownTab_ = PageControl1->currentIndex();
}

// Gives the controls back to the window, which keeps them alive while pages are deleted, since a
// page takes its children with it.
void Tfrm_Main::ParkSharedControls() {
  for (QWidget* control : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn3)}) {
    control->setParent(this);
    control->hide();
  }
}

int Tfrm_Main::TabCount() const { return PageControl1->count(); }

// Takes the name from the list's record, not from the tab's text. An index out of range gives an
// empty string.
std::string Tfrm_Main::TabCaption(int tab) const {
  return tab >= 0 && static_cast<size_t>(tab) < Lists.ListInfos.size() ? Lists.ListInfos[static_cast<size_t>(tab)].Name
                                                                       : std::string();
}

QTreeWidget* Tfrm_Main::TrackList(int tab) const { return ListOf(tab); }

bool Tfrm_Main::AddFile(int tab, const std::string& pathAnsi) {
  TFileDragListView* list = ListOf(tab);
  return list != nullptr && list->AddFile(pathAnsi);
}

// Finds the list by its object name among the page's direct children, so the list must keep the
// name "ListView" and sit directly on its page. An index out of range, including the -1 of an
// empty page control, gives nullptr, and callers have to allow for that.
TFileDragListView* Tfrm_Main::ListOf(int tab) const {
  QWidget* page = PageControl1->widget(tab);
  return page ? page->findChild<TFileDragListView*>(QStringLiteral("ListView"), Qt::FindDirectChildrenOnly) : nullptr;
}

TFileDragListView* Tfrm_Main::ActiveList() const { return ListOf(PageControl1->currentIndex()); }

}  // namespace decklist
