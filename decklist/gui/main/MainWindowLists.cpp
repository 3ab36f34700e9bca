// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist tabs as views of the session's lists: start-up, a tab per
// list opened, renamed or deleted, the active list, the tab menu's new,
// rename and delete, and tearing the tabs down when the player goes.
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "core/text/EscapedPath.h"
#include "core/text/QtAnsi.h"
#include "gui/common/DialogPlacement.h"
#include "gui/common/MenuKey.h"
#include "gui/common/Notice.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/common/WriteFailureText.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/main/MainWindowArt.h"
#include "gui/main/PageControl.h"
#include "gui/main/Unit_Main.h"
#include "gui/send/SendCommands.h"
#include "gui/tracklist/FileDragListView.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// With one row of tabs: the list, the panel below it and the arrows beside it.
constexpr QRect kListArea(18, 21, 545, 241);
constexpr QPoint kPanelPos(10, 270);
constexpr QPoint kUpArrowPos(568, 80);
constexpr QPoint kDownArrowPos(568, 141);
constexpr int kShortestList = 100;
constexpr const char* kListIdProperty = "listId";

void ShowNameTaken(QWidget* owner) {
  gui::ShowNotice(owner, QCoreApplication::translate("Decklist", "创建失败"),
                  QCoreApplication::translate("Decklist", "相同名称的列表文件已经存在！"));
}

}  // namespace

void Tfrm_Main::FollowSession() {
  connect(&session_, &PlayerSession::listOpened, this, [this](int id) { AddListTab(id); });
  connect(&session_, &PlayerSession::listRenamed, this, [this](int id) {
    if (const M3uFileInfo* info = session_.Info(id)) tabs_->setTabText(TabOf(id), FromAnsi(info->Name));
  });
  connect(&session_, &PlayerSession::listDeleted, this, [this](int id) { RemoveListTab(id); });
  // Without a notification area the window is the program's only face: it
  // stays when the player goes and takes the lists of one that arrives.
  connect(&session_, &PlayerSession::listsClosed, this, [this] {
    if (HasTray()) hide();
    RemoveAllTabs();
  });
  connect(&session_, &PlayerSession::activeListChanged, this, [this](int id) { ShowActiveList(id); });
  connect(&session_, &PlayerSession::listSaveFailed, this,
          [this](int, const QString& name, const PlaylistSaveResult& result) {
            QString text = tr("列表“%1”保存失败！\n").arg(name);
            if (result.status == PlaylistSaveStatus::kOutsidePlayer)
              text += tr("列表文件是指向播放器以外位置的链接，不能写入。");
            else if (result.status == PlaylistSaveStatus::kChanged)
              text += tr("列表文件在读取之后被其他程序改写过，为免丢失其改动，没有覆盖它。");
            else
              text += gui::WriteFailureText(result.cause, result.systemError);
            gui::ShowNotice(isVisible() ? this : nullptr, tr("保存失败"), text);
          });
  connect(&session_, &PlayerSession::listRefused, this, [this](int, const QString& name) {
    // Told once start-up is over, so that loading the other lists goes on.
    QTimer::singleShot(0, this, [this, name] {
      gui::ShowNotice(isVisible() ? this : nullptr, tr("注意"),
                      tr("列表“%1”无法读取：文件过大，或有过长的行。\n此列表显示为空，也不会被保存。").arg(name));
    });
  });
  connect(&session_, &PlayerSession::playerWriterBusy, this, [this] {
    QTimer::singleShot(0, this, [this] {
      gui::ShowNotice(isVisible() ? this : nullptr, tr("注意"),
                      tr("另一个程序（其他用户或会话的Decklist或deckctl）正在写入此播放器的列表。\n"
                         "被它改动过的列表不会被覆盖，保存时会提示。"));
    });
  });
  connect(&session_, &PlayerSession::namelessListsFound, this, [this] {
    QStringList names;
    for (const std::string& path : session_.NamelessListFiles())
      names << QCoreApplication::translate("Decklist", "“%1”").arg(QString::fromStdString(EscapedPath(std::filesystem::path(path).filename().native())));
    QTimer::singleShot(0, this, [this, names] {
      gui::ShowNotice(isVisible() ? this : nullptr, tr("注意"),
                      tr("列表文件%1的名称含有播放器的代码页无法表示的字符，因此不显示为列表。\n"
                         "其中列出的音乐仍算已加入列表，不会作为未加入列表的音乐删除。请在电脑上给它改名。")
                          .arg(names.join(QCoreApplication::translate("Decklist", "、"))));
    });
  });
  connect(&session_, &PlayerSession::playerConnected, this, [this] {
    ShowBalloon(tr("Korvex Tunelet成功连接！"));
    if (!HasTray()) LoadListsAndShow();
  });
  connect(&session_, &PlayerSession::playerRemoved, this, [this] { ShowBalloon(tr("您的Tunelet已从机器上拔出！")); });
}

void Tfrm_Main::FormCreate() {
  if (!session_.Start()) ShowNoPlayerNotice();
}

void Tfrm_Main::SetListNameDialog(TFrm_SetTitle* dialog) {
  listNameDialog_ = dialog;
  for (int tab = 0; tab < TabCount(); ++tab)
    if (TFileDragListView* list = ListOf(tab)) list->SetListNameDialog(dialog);
}

void Tfrm_Main::AddListTab(ListId id) {
  const M3uFileInfo* info = session_.Info(id);
  if (info == nullptr) return;
  auto* page = new QWidget;
  page->setProperty(kListIdProperty, id);
  auto* list = new TFileDragListView(session_, id, *copyPrompts_, page);
  list->setGeometry(kListArea);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this,
          [this, list](const QPoint& pos) { rowMenu_->popup(list->viewport()->mapToGlobal(pos)); });
  connect(list, &QAbstractItemView::doubleClicked, this, [this] { ListViewDblClick(); });
  connect(list, &TFileDragListView::sortRequested, this, [this](int column) { SortClick(column); });
  connect(list, &TFileDragListView::keyReleased, this, [this](int key) { ListViewKeyUp(key); });
  list->SetListNameDialog(listNameDialog_);
  tabs_->addTab(page, TabImage(), FromAnsi(info->Name));
  LayOutPage(page);
}

void Tfrm_Main::LayOutPage(QWidget* page) {
  // More rows of tabs leave the pages less height: the list gets shorter,
  // the panel moves up with its bottom, and the arrows keep their places
  // along the list's height, so nothing is cut off.
  const int rows = std::max(1, tabs_->tabBar()->RowCount());
  const int shorter = std::min((rows - 1) * tabs_->tabBar()->RowHeight(), kListArea.height() - kShortestList);
  const int listHeight = kListArea.height() - shorter;
  if (TFileDragListView* list = page->findChild<TFileDragListView*>(QStringLiteral("ListView"), Qt::FindDirectChildrenOnly))
    list->resize(kListArea.width(), listHeight);
  if (commandPanel_->parentWidget() != page) return;
  const auto along = [&](const QPoint& atFullHeight) {
    return QPoint(atFullHeight.x(),
                  kListArea.top() + (atFullHeight.y() - kListArea.top()) * listHeight / kListArea.height());
  };
  commandPanel_->move(kPanelPos.x(), kPanelPos.y() - shorter);
  moveUpButton_->move(along(kUpArrowPos));
  moveDownButton_->move(along(kDownArrowPos));
}

int Tfrm_Main::TabOf(ListId id) const {
  for (int tab = 0; tab < tabs_->count(); ++tab)
    if (tabs_->widget(tab)->property(kListIdProperty).toInt() == id) return tab;
  return -1;
}

void Tfrm_Main::RemoveListTab(ListId id) {
  const int tab = TabOf(id);
  if (tab < 0) return;
  QWidget* page = tabs_->widget(tab);
  if (commandPanel_->parentWidget() == page) ParkSharedControls();  // they outlive the page
  {
    // The session has chosen the list that follows; it is shown next.
    const QSignalBlocker quiet(tabs_);
    tabs_->removeTab(tab);
  }
  // A copy into that list may still be unwinding through its view.
  page->hide();
  page->deleteLater();
}

void Tfrm_Main::RemoveAllTabs() {
  ParkSharedControls();
  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    page->hide();
    page->deleteLater();
  }
}

void Tfrm_Main::ShowActiveList(ListId id) {
  const int tab = TabOf(id);
  if (tab < 0) return;
  if (tabs_->currentIndex() != tab) {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(tab);
  }
  PageControl1Change();
}

void Tfrm_Main::OnCurrentTabChanged(int index) {
  // The user changed the tab: the session saves the list left.
  if (index >= 0) session_.Activate(session_.IdAt(index));
  PageControl1Change();
}

void Tfrm_Main::SaveActiveList() { session_.SaveActiveList(); }

void Tfrm_Main::N1Click() {
  if (listNameDialog_ == nullptr) return;
  listNameDialog_->ClearName();
  if (gui::ExecCentred(*listNameDialog_, *this) != QDialog::Accepted) return;
  // A new list becomes the last, active tab; the list left is saved.
  if (session_.CreateList(ToAnsi(listNameDialog_->Name())) == PlaylistCollection::NameResult::Exists)
    ShowNameTaken(this);
}

void Tfrm_Main::N3Click() {
  const auto active = session_.ActiveList();
  const M3uFileInfo* info = active ? session_.Info(*active) : nullptr;
  if (info == nullptr || PlaylistCollection::IsDefaultList(*info) || listNameDialog_ == nullptr) return;
  listNameDialog_->SetName(FromAnsi(info->Name));
  if (gui::ExecCentred(*listNameDialog_, *this) != QDialog::Accepted) return;
  if (session_.RenameList(*active, ToAnsi(listNameDialog_->Name())) == PlaylistCollection::NameResult::Exists)
    ShowNameTaken(this);
}

void Tfrm_Main::N5Click() {
  // The list that follows becomes active; nothing is saved.
  if (const auto active = session_.ActiveList()) session_.DeleteList(*active);
  // The focus went with the deleted list; the keys act on the active one.
  if (TFileDragListView* list = ActiveList()) list->setFocus();
}

void Tfrm_Main::ImportListClick() { gui::ImportPlaylist(this, session_, {}, *copyPrompts_, listNameDialog_); }

void Tfrm_Main::ExportListClick() {
  if (const auto active = session_.ActiveList()) gui::ExportList(this, session_, *active);
}

void Tfrm_Main::PageControl1Changing() { SaveActiveList(); }

void Tfrm_Main::PageControl1Change() {
  QWidget* page = tabs_->currentWidget();
  if (page == nullptr) return;
  commandPanel_->setParent(page);
  moveUpButton_->setParent(page);
  moveDownButton_->setParent(page);
  LayOutPage(page);
  for (QWidget* control : {commandPanel_, static_cast<QWidget*>(moveUpButton_), static_cast<QWidget*>(moveDownButton_)})
    control->show();
  commandPanel_->raise();
}

void Tfrm_Main::PageControl1MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  const int tab = tabs_->tabBar()->tabAt(pos);
  if (tab < 0) return;
  const ListId clicked = session_.IdAt(tab);
  if (session_.ActiveList() == clicked)
    PageControl1Changing();  // a right click on the active tab saves it all the same
  else
    session_.Activate(clicked);  // saves the list left
  tabMenu_->popup(tabs_->tabBar()->mapToGlobal(pos));
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == tabs_->tabBar() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
    return FollowRowsOverTabs(event);
  if (watched == tabs_->tabBar() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      PageControl1MouseDown(mouse->button(), mouse->position().toPoint());
      return true;
    }
  }
  if (watched == tabs_->tabBar() && gui::IsMenuKey(event)) {
    // The Menu key and Shift+F10 open the tab menu at the active tab, as a
    // right click on it does; once, when the desktop also sends its own event.
    const int tab = tabs_->currentIndex();
    if (tab >= 0 && !tabMenu_->isVisible()) PageControl1MouseDown(Qt::RightButton, tabs_->tabBar()->tabRect(tab).center());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Tfrm_Main::ParkSharedControls() {
  for (QWidget* control : {commandPanel_, static_cast<QWidget*>(moveUpButton_), static_cast<QWidget*>(moveDownButton_)}) {
    control->setParent(this);
    control->hide();
  }
}

int Tfrm_Main::TabCount() const { return tabs_->count(); }

TFileDragListView* Tfrm_Main::ListOf(int tab) const {
  QWidget* page = tabs_->widget(tab);
  return page ? page->findChild<TFileDragListView*>(QStringLiteral("ListView"), Qt::FindDirectChildrenOnly) : nullptr;
}

TFileDragListView* Tfrm_Main::ActiveList() const { return ListOf(tabs_->currentIndex()); }

}  // namespace decklist::gui
