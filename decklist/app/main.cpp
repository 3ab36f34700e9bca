// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: one instance per user session, the main window, then
// the hidden dialogs, then the event loop until the exit command.
//
// DECKLIST_EXIT_AFTER_START=1 makes the program quit as soon as start-up
// (finding the player and filling every tab) has finished; the start-up
// benchmark measures whole runs this way. DECKLIST_READY_FILE names a file
// the program creates once its main window shows its last part, the
// capacity bar; the demo takes its screenshot then.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <cstring>

#include "app/DecklistProgram.h"
#include "app/ProgramArguments.h"
#include "infra/instance/InstanceBeacon.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "gui/common/InterfaceLanguage.h"
#include "gui/main/Unit_Main.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"
#include "platform/UserRuntimeFolder.h"

namespace {

constexpr const char* kInstanceName = "Korvex Tunelet";

// Creates the file named by DECKLIST_READY_FILE once the window is complete.
void AnnounceReadiness(const decklist::gui::Tfrm_Main& mainWindow) {
  const char* ready = std::getenv("DECKLIST_READY_FILE");
  if (ready == nullptr || *ready == '\0') return;
  QObject::connect(
      &mainWindow, &decklist::gui::Tfrm_Main::capacityShown, qApp,
      [path = QString::fromLocal8Bit(ready)] {
        // After the bar's own repaint, which is queued behind this.
        QTimer::singleShot(0, qApp, [path] {
          QFile file(path);
          if (!file.open(QIODevice::WriteOnly)) std::fprintf(stderr, "decklist: cannot create %s\n", qPrintable(path));
        });
      },
      Qt::SingleShotConnection);
}

bool ExitAfterStart() {
  const char* value = std::getenv("DECKLIST_EXIT_AFTER_START");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// Message boxes the libraries ask for (the tag library's "Error" box).
void InstallMessageBoxHook() {
  platform::SetMessageBoxHook([](std::string_view text, std::string_view caption, unsigned flags) {
    if (flags & platform::kMbIconError)
      decklist::gui::ShowError(nullptr, decklist::core::FromAnsi(caption), decklist::core::FromAnsi(text));
    else
      decklist::gui::ShowNotice(nullptr, decklist::core::FromAnsi(caption), decklist::core::FromAnsi(text));
    return 1;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = decklist::app::AnswerInformationRequest(argc, argv)) return *answered;
  QApplication app(argc, argv);
  const decklist::app::ProgramFiles opened = decklist::app::FilesToOpen(QCoreApplication::arguments().mid(1));
  if (opened.exitStatus) return *opened.exitStatus;
  // Desktops match the window to its desktop entry and icon by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.korvex.Decklist"));
  decklist::gui::InstallInterfaceLanguage(app, decklist::core::settings::InterfaceLanguage());
  // The task-bar text; window titles stay exactly their captions.
  QApplication::setApplicationName(QCoreApplication::translate("Decklist", "Tunelet助手"));
  // Also the stock windows that Qt opens for the program.
  QApplication::setWindowIcon(decklist::gui::ProgramIcon());
  // The window hides instead of closing; only the exit command ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  const platform::NamedMutex instance(kInstanceName);
  const std::optional<std::filesystem::path> runtimeFolder = platform::UserRuntimeFolder();
  if (instance.AlreadyExists()) {
    // A second copy hands its files to the running one and brings its
    // window to the front, then ends.
    const bool handedOver =
        runtimeFolder &&
        decklist::infra::InstanceBeacon(*runtimeFolder, QString::fromLatin1(kInstanceName)).AskToOpen(opened.files);
    if (handedOver || opened.files.isEmpty()) return 0;
    std::fprintf(stderr, "decklist: the running copy did not take the files\n");
    return 1;
  }
  if (instance.Failed()) {
    std::fprintf(stderr, "decklist: cannot take the single-instance lock: %s\n", std::strerror(instance.Error()));
    return 1;
  }
  InstallMessageBoxHook();

  decklist::app::DecklistProgram program;
  decklist::gui::Tfrm_Main& mainWindow = program.MainWindow();
  // exit, not quit: Qt's quit asks every window to close first, and the main
  // window's close only hides it.
  QObject::connect(&mainWindow, &decklist::gui::Tfrm_Main::formClosed, &app, [] { QCoreApplication::exit(0); });

  decklist::infra::InstanceBeacon beacon(runtimeFolder.value_or(std::filesystem::path()), QString::fromLatin1(kInstanceName));
  if (runtimeFolder && beacon.Listen())
    QObject::connect(&beacon, &decklist::infra::InstanceBeacon::showRequested, &mainWindow, [&mainWindow] { mainWindow.N6Click(); });
  QObject::connect(&beacon, &decklist::infra::InstanceBeacon::openRequested, &mainWindow,
                   [&mainWindow](const QStringList& files) {
                     mainWindow.N6Click();
                     mainWindow.OpenFiles(files);
                   });

  AnnounceReadiness(mainWindow);
  if (mainWindow.ShowAtStart()) mainWindow.show();
  if (!opened.files.isEmpty())
    QTimer::singleShot(0, &mainWindow, [&mainWindow, files = opened.files] { mainWindow.OpenFiles(files); });
  // The benchmark's quit writes nothing: no close request, no save.
  if (ExitAfterStart()) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  return app.exec();
}
