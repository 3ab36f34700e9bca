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
#include <QTabBar>
#include <QTabWidget>

#include "DeviceWatcher.h"
#include "MainWindowArt.h"
#include "Unit_Main.h"
#include "trackmeta/TrackMeta.h"

namespace decklist {
namespace {

// The vertical bands depend on one another: the banner ends at 90, the page control runs from 96
// to 473, and the footer fills 478 to 542, so it is 64 high. Changing one of these means checking
// the page control's geometry in BuildTabsAndButtons too.
constexpr int kClientWidth = 688;
constexpr int kClientHeight = 542;
constexpr int kBannerHeight = 90;
constexpr int kFooterTop = 478;

// The parent owns the button and deletes it. The position is relative to that parent, so it
// changes meaning when the button is moved to another one.
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, width, height);
  return button;
}

}  // namespace

// The build steps depend on their order: BuildTray uses the menu made in BuildMenus, and
// CentreOnDesktop needs the fixed size set above. FormCreate comes last because it opens the
// lists, which adds pages to the page control and moves the shared buttons onto them.
Tfrm_Main::Tfrm_Main(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frm_Main"));
  setWindowTitle(QStringLiteral("Korvex mp3管理主界面 v1.0.1.2"));
  setWindowIcon(ProgramIcon());
  setFixedSize(kClientWidth, kClientHeight);
  // The white palette colour shows just because the widget is told to fill its own background with
  // it.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  BuildDecorations();
  BuildTabsAndButtons();
  BuildMenus();
  BuildTray();
  CentreOnDesktop();

  deviceWatcher_ = new DeviceWatcher(this);
  connect(deviceWatcher_, &DeviceWatcher::deviceChange, this, [this](unsigned code) { WMDeviceChange(code); });

  FormCreate();
}

// The counterpart of the attach call in FormCreate. The flag keeps the library from being released
// a second time when it has been released already.
Tfrm_Main::~Tfrm_Main() {
  // A window destroyed without the exit command still releases the library.
  if (!libraryReleased_) DllEnterPoint(kDllProcessDetach);
}

// Runs before the other controls are made, because Qt stacks later children above earlier ones.
// For the same reason the address label follows the footer it is drawn on.
void Tfrm_Main::BuildDecorations() {
  auto* banner = new QLabel(this);
  banner->setObjectName(QStringLiteral("Image1"));
  banner->setGeometry(0, 0, kClientWidth, kBannerHeight);
  banner->setPixmap(DrawBanner(kClientWidth, kBannerHeight));

  auto* footer = new QLabel(this);
  footer->setObjectName(QStringLiteral("Image2"));
  footer->setGeometry(0, kFooterTop, kClientWidth, kClientHeight - kFooterTop);
  footer->setPixmap(DrawFooter(kClientWidth, kClientHeight - kFooterTop));

  auto* address = new QLabel(QStringLiteral("www.korvex.example"), this);
  address->setObjectName(QStringLiteral("Label1"));
  address->setStyleSheet(QStringLiteral("color: #1F4E8C; background: transparent;"));
  // The label must take its text's size before the move, which uses width() to keep 40 pixels free
  // on the right: a label 120 wide would start at 688 - 120 - 40 = 528.
  address->adjustSize();
  address->move(kClientWidth - address->width() - 40, kFooterTop + 24);
}

// Makes one set of buttons for all the lists. Panel1 and the two arrows are not repeated on each
// page; PageControl1Change moves them onto whichever page is shown.
void Tfrm_Main::BuildTabsAndButtons() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(40, 96, 617, 377);
  PageControl1->setIconSize(QSize(33, 30));
  PageControl1->setUsesScrollButtons(true);  // many lists scroll instead of wrapping into rows
  PageControl1->setElideMode(Qt::ElideNone);
  // The tab widget has no signal for a right press on a tab, so the window watches the tab bar
  // itself; eventFilter passes such presses on to PageControl1MouseDown.
  PageControl1->tabBar()->installEventFilter(this);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { OnCurrentTabChanged(index); });

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->resize(625, 73);
  Panel1->setAutoFillBackground(true);
  QPalette highlight = Panel1->palette();
  // Copies the desktop theme's selection colour into the role used for filling, so the panel
  // follows the theme in force when the window is built.
  highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
  Panel1->setPalette(highlight);

  // Left to right in tab order: 添加音乐, 下载歌词, 文件信息, 删除, 保存列表.
  BitBtn2 = Button(Panel1, QStringLiteral("添加音乐"), 24, 10, 100, 33);
  BitBtn7 = Button(Panel1, QStringLiteral("下载歌词"), 147, 10, 90, 33);
  BitBtn6 = Button(Panel1, QStringLiteral("文件信息"), 254, 10, 90, 33);
  BitBtn4 = Button(Panel1, QStringLiteral("删除"), 358, 9, 75, 33);
  BitBtn5 = Button(Panel1, QStringLiteral("保存列表"), 448, 8, 90, 33);
  // Each call places its second button directly after its first, so the pairs must be chained in
  // this order.
  setTabOrder(BitBtn2, BitBtn7);
  setTabOrder(BitBtn7, BitBtn6);
  setTabOrder(BitBtn6, BitBtn4);
  setTabOrder(BitBtn4, BitBtn5);
  // The arrows have no position yet; PageControl1Change sets it each time it puts them on a page.
  BitBtn1 = Button(this, QStringLiteral("↑"), 0, 0, 25, 49);
  BitBtn3 = Button(this, QStringLiteral("↓"), 0, 0, 25, 49);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  // No page exists at this point, so the controls stay hidden on the window until a list is
  // opened.
  ParkSharedControls();

  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  // Lets the user pick several files at once, all of which must exist.
  OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
  OpenDialog1->setNameFilter(QStringLiteral("所有R7支持的音乐格式 (*.mp3 *.wma *.wav *.ogg)"));
  // Qt's own dialog: the same on every desktop, and answerable in tests.
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
}

// PopupMenu1 belongs to the tabs, PopupMenu3 to the rows of a track list and PopupMenu2 to the
// tray icon. The track menu calls the same handlers as the buttons, so a change to one of those
// handlers affects both.
void Tfrm_Main::BuildMenus() {
  PopupMenu1 = new QMenu(this);
  connect(PopupMenu1->addAction(QStringLiteral("新建列表")), &QAction::triggered, this, [this] { N1Click(); });
  PopupMenu1->addSeparator();
  connect(PopupMenu1->addAction(QStringLiteral("重命名")), &QAction::triggered, this, [this] { N3Click(); });
  PopupMenu1->addSeparator();
  connect(PopupMenu1->addAction(QStringLiteral("删除列表")), &QAction::triggered, this, [this] { N5Click(); });

  PopupMenu3 = new QMenu(this);
  connect(PopupMenu3->addAction(QStringLiteral("下载歌词")), &QAction::triggered, this, [this] { BitBtn7Click(); });
  PopupMenu3->addSeparator();
  connect(PopupMenu3->addAction(QStringLiteral("文件信息")), &QAction::triggered, this, [this] { BitBtn6Click(); });
  connect(PopupMenu3->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] { BitBtn4Click(); });

  PopupMenu2 = new QMenu(this);
  connect(PopupMenu2->addAction(QStringLiteral("显示主界面")), &QAction::triggered, this, [this] { N6Click(); });
  PopupMenu2->addSeparator();
  connect(PopupMenu2->addAction(QStringLiteral("关于...")), &QAction::triggered, this, [this] { N8Click(); });
  PopupMenu2->addSeparator();
  connect(PopupMenu2->addAction(QStringLiteral("退出(&X)")), &QAction::triggered, this, [this] { X1Click(); });
}

// Must follow BuildMenus: a context menu set while PopupMenu2 is still unset would leave the icon
// without one.
void Tfrm_Main::BuildTray() {
  CoolTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
  CoolTrayIcon1->setToolTip(QStringLiteral("Tunelet助手"));
  CoolTrayIcon1->setContextMenu(PopupMenu2);
  connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Trigger is the plain click. Other reasons, such as the request for the context menu, are
    // left to Qt.
    if (reason == QSystemTrayIcon::Trigger) CoolTrayIcon1Click();
  });
  // Without a notification area the program keeps running all the same.
  if (QSystemTrayIcon::isSystemTrayAvailable()) CoolTrayIcon1->show();
}

// Centres within the area left free by task bars and panels. On a free area of 1920 x 1040 at the
// origin the centres are (959, 519) and (343, 270), so the window goes to (616, 249). With no
// screen it stays where it is.
void Tfrm_Main::CentreOnDesktop() {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.center() - rect().center());
  }
}

}  // namespace decklist

#include "moc_Unit_Main.cpp"
