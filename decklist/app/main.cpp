// The program entry: one instance per user session, the main window, then
// the hidden dialogs, then the event loop until the exit command.
//
// DECKLIST_EXIT_AFTER_START=1 makes the program quit as soon as start-up
// (finding the player and filling every tab) has finished; the start-up
// benchmark measures whole runs this way.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "app/DecklistProgram.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "gui/common/StockTexts.h"
#include "gui/main/Unit_Main.h"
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
    if (flags & platform::kMbIconError)
      decklist::gui::ShowError(nullptr, decklist::FromAnsi(caption), decklist::FromAnsi(text));
    else
      decklist::gui::ShowNotice(nullptr, decklist::FromAnsi(caption), decklist::FromAnsi(text));
    return 1;
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The task-bar text; window titles stay exactly their captions.
  QApplication::setApplicationName(QStringLiteral("Tunelet助手"));
  decklist::gui::InstallChineseStockTexts(app);
  // The window hides instead of closing; only the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  const platform::NamedMutex instance("Korvex Tunelet");
  if (instance.AlreadyExists()) return 0;  // a second copy ends silently
  InstallMessageBoxHook();

  decklist::DecklistProgram program;
  decklist::Tfrm_Main& mainWindow = program.MainWindow();
  // exit, not quit: Qt's quit asks every window to close first, and the main
  // window's close only hides it.
  QObject::connect(&mainWindow, &decklist::Tfrm_Main::formClosed, &app, [] { QCoreApplication::exit(0); });

  if (mainWindow.ShowAtStart()) mainWindow.show();
  // The benchmark's quit writes nothing: no close request, no save.
  if (ExitAfterStart()) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return app.exec();
}
