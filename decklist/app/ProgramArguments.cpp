#include "app/ProgramArguments.h"

#include <cstdio>
#include <cstring>

#include "version/ProjectVersion.h"

namespace decklist {
namespace {

constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: decklist [--help | --version] [QT-OPTION...]\n"
    "\n"
    "Manages the playlists of a Tunelet music player connected over USB.\n"
    "Drive letters come from TUNELET_DRIVES (e.g. TUNELET_DRIVES=\"T=/path/to/player\")\n"
    "and from mounted USB mass-storage volumes. Qt's own options, such as\n"
    "-platform offscreen, are accepted. Starting a second copy brings the\n"
    "running one to the front.\n";

}  // namespace

std::optional<int> AnswerInformationRequest(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("decklist %s\n", kProjectVersion);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
  }
  return std::nullopt;
}

std::optional<int> RefuseUnknownArguments(const QStringList& arguments) {
  if (arguments.isEmpty()) return std::nullopt;
  const QByteArray first = arguments.front().toLocal8Bit();
  if (first.startsWith('-'))
    std::fprintf(stderr, "decklist: unknown option %s\n%s", first.constData(), kUsage);
  else
    std::fprintf(stderr, "decklist: takes no file or other argument (%s)\n%s", first.constData(), kUsage);
  return kExitUsage;
}

}  // namespace decklist
