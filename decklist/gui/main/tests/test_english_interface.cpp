// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in English: with the program's English translation
// installed, no window shows a Chinese text of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <memory>

#include "gui/main/tests/MainWindowFixture.h"
#include "gui/common/InterfaceLanguage.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/lyrics/Unit_LyricForm.h"
#include "gui/settings/SettingsWindow.h"
#include "gui/shellwatch/Unit_shnotify.h"
#include "gui/trackdialog/Unit_TrackMeta.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {
namespace {

// Installed once the application object exists, before any window is made.
class EnglishInterface : public ::testing::Environment {
 public:
  void SetUp() override {
    installed = gui::InstallInterfaceLanguage(*QCoreApplication::instance(), settings::Language::kEnglish);
  }
  static inline bool installed = false;
};
[[maybe_unused]] ::testing::Environment* const kEnglish = ::testing::AddGlobalTestEnvironment(new EnglishInterface);

bool HasChinese(const QString& text) {
  for (const QChar c : text)
    if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
      return true;
  return false;
}

// Every text a window and its children show: titles, captions, menu
// entries, list items, column headers and tool tips.
QStringList ChineseTextsOf(const QWidget& window) {
  QStringList found;
  const auto check = [&found, &window](const QString& text, const QString& where) {
    if (HasChinese(text)) found << window.objectName() + u'/' + where + QStringLiteral(": ") + text;
  };
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(const_cast<QWidget*>(&window));
  for (const QWidget* widget : widgets) {
    const QString name = widget->objectName();
    check(widget->windowTitle(), name + QStringLiteral(" title"));
    check(widget->toolTip(), name + QStringLiteral(" tool tip"));
    if (const auto* label = qobject_cast<const QLabel*>(widget)) check(label->text(), name);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) check(button->text(), name);
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
      for (const QAction* action : menu->actions()) check(action->text(), name);
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
      for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() != QStringLiteral("zh")) check(box->itemText(i), name);  // "中文" names itself
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view != nullptr && view->model() != nullptr)
      for (int column = 0; column < view->model()->columnCount(); ++column)
        check(view->model()->headerData(column, Qt::Horizontal).toString(), name + QStringLiteral(" header"));
  }
  return found;
}

TEST_F(MainWindowTest, EveryWindowSpeaksEnglish) {
  ASSERT_TRUE(EnglishInterface::installed) << "the English translation is built beside the programs";
  player_->AddTrack(kMp3, "a.mp3");
  player_->WriteList("road.m3u", {"\\Music\\a.mp3", "\\Music\\gone.mp3"});
  Start();
  window_->show();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Korvex MP3 Manager v1.0.1.2"));
  EXPECT_EQ(Button("BitBtn2")->text(), QStringLiteral("&Add Music"));

  gui::SettingsWindow settingsWindow;
  TFrm_TrackMeta trackInfo(Session());
  TLyricForm lyrics;
  gui::ShellCopyPrompts prompts(nullptr);
  TFrm_shnotify addToList(Session(), prompts);
  const QWidget* windows[] = {window_.get(), &listName_, &about_, &settingsWindow, &trackInfo, &lyrics, &addToList};
  for (const QWidget* window : windows) {
    const QStringList chinese = ChineseTextsOf(*window);
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join(u'\n').toStdString();
  }
  // The default list keeps its name: it is the player's file, not a text of the program.
  EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("我的播放列表"));
}

}  // namespace
}  // namespace decklist::gui::testing
