// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramArguments.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "version/ProjectVersion.h"
#include "app/AppNamespace.h"

namespace decklist::app {
namespace {

// Reads the graphical program's command line in two passes. The first looks through the raw
// arguments for a request for help or the version and answers it with the standard library alone;
// the second checks what is left as files to open. Answers go to standard output and complaints to
// standard error, and in both passes a filled-in exit status tells the caller to stop instead of
// opening a window.
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: decklist [--help | --version] [QT-OPTION...] [FILE...]\n"
    "\n"
    "Manages the playlists of a Tunelet music player connected over USB.\n"
    "FILEs are opened as a drop onto the window opens them: M3U, M3U8, PLS\n"
    "and XSPF playlists become new lists, music joins the list shown.\n"
    "Drive letters come from TUNELET_DRIVES (e.g. TUNELET_DRIVES=\"T=/path/to/player\")\n"
    "and from mounted USB mass-storage volumes. Qt's own options, such as\n"
    "-platform offscreen, are accepted. Starting a second copy hands its\n"
    "FILEs to the running one and brings it to the front.\n";

}  // namespace

// The first request wins, so "--version --help" prints the version. Unknown options are passed
// over here, as they may be Qt's; FilesToOpen reports those that remain.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      // The text may still sit in the buffer, so a full disk or a failed pipe shows only at the
      // flush; without it the exit status would claim success.
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("decklist %s\n", kProjectVersion);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
  }
  return std::nullopt;
}

ProgramFiles FilesToOpen(const QStringList& arguments) {
  ProgramFiles opened;
  bool options = true;
  for (const QString& argument : arguments) {
    const QByteArray shown = argument.toLocal8Bit();
    if (options && argument == QStringLiteral("--")) {
      options = false;
      continue;
    }
    // A lone "-" has size 1 and is therefore checked as a file name.
    if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
      std::fprintf(stderr, "decklist: unknown option %s\n%s", shown.constData(), kUsage);
      opened.exitStatus = kExitUsage;
      return opened;
    }
    const QFileInfo file(argument);
    if (!file.isFile()) {
      // A folder or a device is there, but is no file to open.
      const char* why = file.exists() ? "not a regular file" : "no such file";
      std::fprintf(stderr, "decklist: %s: %s\n", shown.constData(), why);
      // The first wrong argument ends the pass. Files accepted before it are still in the result,
      // so the status has to be looked at first.
      opened.exitStatus = kExitUsage;
      return opened;
    }
    // The running copy may work in another folder.
    opened.files << file.absoluteFilePath();
  }
  return opened;
}

}  // namespace decklist::app
