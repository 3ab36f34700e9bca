// The program entry: one instance per user session, the main window, then
// the hidden dialogs, then the event loop until the exit command.
//
// DECKLIST_EXIT_AFTER_START=1 makes the program quit as soon as start-up
// (finding the player and filling every tab) has finished; the start-up
// benchmark measures whole runs this way.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "QtAnsi.h"
#include "Unit_About.h"
#include "Unit_Main.h"
#include "Unit_SetTitle.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"

namespace {

bool ExitAfterStart() {
  const char* value = std::getenv("DECKLIST_EXIT_AFTER_START");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// Message boxes the libraries ask for (the tag library's "Error" box).
void InstallMessageBoxHook() {
  platform::SetMessageBoxHook([](std::string_view text, std::string_view caption, unsigned flags) {
    const auto icon = (flags & platform::kMbIconError) ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(icon, decklist::FromAnsi(caption), decklist::FromAnsi(text), QMessageBox::Ok);
    box.exec();
    return 1;
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tunelet助手"));
  QApplication::setApplicationName(QStringLiteral("Tunelet助手"));
  // The window hides instead of closing; only the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  const platform::NamedMutex instance("Korvex Tunelet");
  if (instance.AlreadyExists()) return 0;  // a second copy ends silently
  InstallMessageBoxHook();

  decklist::Tfrm_Main mainWindow;
  QObject::connect(&mainWindow, &decklist::Tfrm_Main::formClosed, &app, &QCoreApplication::quit);

  // The dialogs: each created once, hidden, in this order, and handed to
  // the main window here (and only here).
  //   1. add-to-list dialog of the shell watch   (joins here; uses the window as PlaylistTabs)
  //   2. list-name dialog
  //   3. track information dialog                (joins here; mainWindow.showTrackInfo = ...)
  //   4. about box
  //   5. lyrics dialog                           (joins here; mainWindow.showLyrics = ...)
  decklist::TFrm_SetTitle listNameDialog(&mainWindow);
  mainWindow.SetListNameDialog(&listNameDialog);
  decklist::TAboutMe aboutBox;
  mainWindow.SetAboutBox(&aboutBox);

  if (mainWindow.ShowAtStart()) mainWindow.show();
  if (ExitAfterStart()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
