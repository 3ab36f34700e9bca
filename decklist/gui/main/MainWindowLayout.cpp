// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the main window: decorations, the page control with the
// shared buttons, the three menus, the tray icon and the file dialog.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>

#include "gui/common/ChineseFileDialog.h"
#include "gui/main/MainWindowArt.h"
#include "gui/main/PageControl.h"
#include "gui/main/Unit_Main.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Builds the main window from children at fixed pixel positions, which works because the window
// cannot be resized. The constructor runs the builders in an order they depend on, and follows the
// session only after them. One set of command buttons and arrows is made for all pages instead of
// one per page. Buttons, menus and tray icon are connected to the click handlers, so several
// entries can lead to the same command, and Qt's parent links own the widgets.
constexpr int kWindowWidth = 688;
constexpr int kWindowHeight = 542;
constexpr int kBannerHeight = 90;
// The footer fills the rest of the window: 542 - 478 leaves 64 pixels.
constexpr int kFooterTop = 478;

// The parent owns the button, and the position is relative to it: to the panel for the commands,
// to the window for the arrows.
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, width, height);
  return button;
}

}  // namespace

// The flags name each title bar button and leave out maximising, in keeping with the fixed size.
Tfrm_Main::Tfrm_Main(PlayerSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      copyPrompts_(std::make_unique<gui::ShellCopyPrompts>(this)) {
  setObjectName(QStringLiteral("frm_Main"));
  setWindowTitle(tr("Korvex mp3管理主界面 v1.0.1.2"));
  gui::GiveProgramIcon(*this);
  setFixedSize(kWindowWidth, kWindowHeight);
  setAutoFillBackground(true);
  // The fill uses the palette's Window colour, so a changed copy of the palette is set back on the
  // widget.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  // The order matters: BuildEditCommands adds to the tab and row menus and connects to the tabs,
  // and BuildTray uses the tray menu and the tab menu's exit entry.
  BuildDecorations();
  BuildTabsAndButtons();
  BuildMenus();
  BuildEditCommands();
  BuildTray();
  CentreOnDesktop();

  // Last, so that whatever it sets off finds the widgets and menus in place.
  FollowSession();
}

// Destroying a unique_ptr needs the complete type, which this file includes.
Tfrm_Main::~Tfrm_Main() = default;

void Tfrm_Main::BuildDecorations() {
  auto* banner = new QLabel(this);
  banner->setObjectName(QStringLiteral("Image1"));
  banner->setGeometry(0, 0, kWindowWidth, kBannerHeight);
  banner->setPixmap(DrawBanner(kWindowWidth, kBannerHeight));

  auto* footer = new QLabel(this);
  footer->setObjectName(QStringLiteral("Image2"));
  footer->setGeometry(0, kFooterTop, kWindowWidth, kWindowHeight - kFooterTop);
  footer->setPixmap(DrawFooter(kWindowWidth, kWindowHeight - kFooterTop));

  // Made after the footer, since later siblings lie on top of earlier ones; otherwise the footer's
  // picture would cover it.
  auto* address = new QLabel(QStringLiteral("www.korvex.example"), this);
  address->setObjectName(QStringLiteral("Label1"));
  address->setStyleSheet(QStringLiteral("color: #1F4E8C; background: transparent;"));
  // The width must be settled before the move, which uses it to hold the right edge at 688 - 40 =
  // 648 whatever the font.
  address->adjustSize();
  address->move(kWindowWidth - address->width() - 40, kFooterTop + 36);
}

void Tfrm_Main::BuildTabsAndButtons() {
  tabs_ = new gui::PageControl(this);
  tabs_->setObjectName(QStringLiteral("PageControl1"));
  tabs_->setGeometry(40, 96, 617, 377);
  tabs_->setIconSize(QSize(33, 30));
  // The window gets to see the tab bar's events before the bar handles them.
  tabs_->tabBar()->installEventFilter(this);
  connect(tabs_, &gui::PageControl::currentChanged, this, [this](int index) { OnCurrentTabChanged(index); });
  // Pages are laid out by hand, so a new height is applied to all of them, including those not in
  // front.
  connect(tabs_, &gui::PageControl::pageHeightChanged, this, [this] {
    for (int tab = 0; tab < tabs_->count(); ++tab) LayOutPage(tabs_->widget(tab));
  });

  commandPanel_ = new QWidget(this);
  commandPanel_->setObjectName(QStringLiteral("Panel1"));
  commandPanel_->resize(625, 73);
  commandPanel_->setAutoFillBackground(true);
  // The panel takes the desktop's highlight colour as its background, by way of the Window role
  // that the automatic fill uses.
  QPalette highlight = commandPanel_->palette();
  highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
  commandPanel_->setPalette(highlight);

  // Left to right in tab order: 添加音乐, 下载歌词, 文件信息, 删除, 保存列表;
  // each with its own Alt letter, none shared within the window.
  addMusicButton_ = Button(commandPanel_, tr("添加音乐(&A)"), 24, 10, 100, 33);
  lyricsButton_ = Button(commandPanel_, tr("下载歌词(&L)"), 147, 10, 90, 33);
  trackInfoButton_ = Button(commandPanel_, tr("文件信息(&I)"), 254, 10, 90, 33);
  deleteRowButton_ = Button(commandPanel_, tr("删除(&D)"), 358, 9, 75, 33);
  saveListButton_ = Button(commandPanel_, tr("保存列表(&S)"), 448, 8, 90, 33);
  // The number in each name matches its BitBtn click handler, not the order from left to right.
  const std::pair<QPushButton*, const char*> named[] = {
      {addMusicButton_, "BitBtn2"}, {lyricsButton_, "BitBtn7"}, {trackInfoButton_, "BitBtn6"},
      {deleteRowButton_, "BitBtn4"}, {saveListButton_, "BitBtn5"}};
  for (const auto& [button, name] : named) button->setObjectName(QString::fromLatin1(name));
  // Each call places the second button after the first, so the pairs have to form one chain from
  // left to right.
  setTabOrder(addMusicButton_, lyricsButton_);
  setTabOrder(lyricsButton_, trackInfoButton_);
  setTabOrder(trackInfoButton_, deleteRowButton_);
  setTabOrder(deleteRowButton_, saveListButton_);
  moveUpButton_ = Button(this, tr("↑"), 0, 0, 25, 49);
  moveDownButton_ = Button(this, tr("↓"), 0, 0, 25, 49);
  moveUpButton_->setObjectName(QStringLiteral("BitBtn1"));
  moveDownButton_->setObjectName(QStringLiteral("BitBtn3"));
  // The captions are bare arrows, so the tooltip and the name for screen readers say in words what
  // they do.
  for (const auto& [button, text] : {std::pair{moveUpButton_, tr("上移选中的歌曲")}, {moveDownButton_, tr("下移选中的歌曲")}}) {
    button->setToolTip(text);
    button->setAccessibleName(text);
  }

  connect(moveUpButton_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(addMusicButton_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(moveDownButton_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(deleteRowButton_, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(saveListButton_, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(trackInfoButton_, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(lyricsButton_, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  // Called once the panel and the arrows exist. Until here the panel has only a size and the
  // arrows sit at 0, 0.
  ParkSharedControls();

  addMusicDialog_ = new QFileDialog(this);
  addMusicDialog_->setObjectName(QStringLiteral("OpenDialog1"));
  // Several files can be chosen at once, and each must exist.
  addMusicDialog_->setFileMode(QFileDialog::ExistingFiles);
  // The player's own formats first; the others are converted on the way.
  addMusicDialog_->setNameFilters({tr("所有R7支持的音乐格式 (*.mp3 *.wma *.wav *.ogg)"),
                                   tr("可转换的音乐格式 (*.flac *.m4a *.mp4 *.aac *.opus *.oga *.wv *.ape "
                                      "*.aif *.aiff *.wav *.mp2)"),
                                   tr("所有文件 (*)")});
  // Qt's own dialog: the same on every desktop, and answerable in tests.
  addMusicDialog_->setOption(QFileDialog::DontUseNativeDialog);
  gui::UseChineseListing(*addMusicDialog_);
}

void Tfrm_Main::BuildMenus() {
  tabMenu_ = new QMenu(this);
  tabMenu_->setObjectName(QStringLiteral("PopupMenu1"));
  connect(tabMenu_->addAction(tr("新建列表")), &QAction::triggered, this, [this] { N1Click(); });
  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("重命名")), &QAction::triggered, this, [this] { N3Click(); });
  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("删除列表")), &QAction::triggered, this, [this] { N5Click(); });
  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("导入播放列表…")), &QAction::triggered, this, [this] { ImportListClick(); });
  connect(tabMenu_->addAction(tr("导出播放列表…")), &QAction::triggered, this, [this] { ExportListClick(); });
  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("清除无效条目")), &QAction::triggered, this, [this] { PurgeMissingClick(); });
  connect(tabMenu_->addAction(tr("未加入列表的音乐…")), &QAction::triggered, this, [this] { UnlistedMusicClick(); });
  tabMenu_->addSeparator();
  connect(tabMenu_->addAction(tr("设置…")), &QAction::triggered, this, [this] { SettingsClick(); });
  connect(tabMenu_->addAction(tr("安全移除播放器")), &QAction::triggered, this, [this] { EjectClick(); });
  // Without a notification area the tray's exit command is here.
  tabMenuExit_ = tabMenu_->addAction(tr("退出"));
  connect(tabMenuExit_, &QAction::triggered, this, [this] { X1Click(); });
  // Asked at each opening, so the exit entry follows the current state of the tray.
  connect(tabMenu_, &QMenu::aboutToShow, this, [this] { tabMenuExit_->setVisible(!HasTray()); });

  // These entries share the handlers of the panel's buttons. BuildEditCommands appends the rest,
  // so it must run later.
  rowMenu_ = new QMenu(this);
  rowMenu_->setObjectName(QStringLiteral("PopupMenu3"));
  connect(rowMenu_->addAction(tr("下载歌词")), &QAction::triggered, this, [this] { BitBtn7Click(); });
  rowMenu_->addSeparator();
  connect(rowMenu_->addAction(tr("文件信息")), &QAction::triggered, this, [this] { BitBtn6Click(); });
  connect(rowMenu_->addAction(tr("删除")), &QAction::triggered, this, [this] { BitBtn4Click(); });

  trayMenu_ = new QMenu(this);
  trayMenu_->setObjectName(QStringLiteral("PopupMenu2"));
  connect(trayMenu_->addAction(tr("显示主界面")), &QAction::triggered, this, [this] { N6Click(); });
  trayMenu_->addSeparator();
  connect(trayMenu_->addAction(tr("关于...")), &QAction::triggered, this, [this] { N8Click(); });
  trayMenu_->addSeparator();
  connect(trayMenu_->addAction(tr("设置…")), &QAction::triggered, this, [this] { SettingsClick(); });
  connect(trayMenu_->addAction(tr("安全移除播放器")), &QAction::triggered, this, [this] { EjectClick(); });
  trayMenu_->addSeparator();
  connect(trayMenu_->addAction(tr("退出(&X)")), &QAction::triggered, this, [this] { X1Click(); });
}

void Tfrm_Main::BuildTray() {
  trayIcon_ = new QSystemTrayIcon(ProgramIcon(), this);
  trayIcon_->setObjectName(QStringLiteral("CoolTrayIcon1"));
  trayIcon_->setToolTip(tr("Tunelet助手"));
  // The tray icon does not take ownership of the menu; the window stays its parent.
  trayIcon_->setContextMenu(trayMenu_);
  connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Trigger is the plain click; other kinds of activation do nothing here, and the context menu
    // opens by itself.
    if (reason == QSystemTrayIcon::Trigger) CoolTrayIcon1Click();
  });
  // Without a notification area the program keeps running all the same.
  if (QSystemTrayIcon::isSystemTrayAvailable()) trayIcon_->show();
  // Set only after the icon has been shown or left hidden, as the exit entry stands in for the
  // tray's.
  tabMenuExit_->setVisible(!HasTray());
}

void Tfrm_Main::CentreOnDesktop() {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // The available area leaves out taskbars and docks. With no screen the position is left to the
    // window system.
    const QRect desktop = screen->availableGeometry();
    // In an area of 1920 x 1040 at 0, 0 the centres are 959, 519 and 343, 270, so the window goes
    // to 616, 249.
    move(desktop.center() - rect().center());
  }
}

}  // namespace decklist::gui

#include "moc_Unit_Main.cpp"
