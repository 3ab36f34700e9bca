// SPDX-License-Identifier: GPL-3.0-or-later
// lyricsserver [--port N] [FOLDER]
// Answers the lyrics search protocol on 127.0.0.1 from a folder of .lrc
// files (by default the sample folder of the source tree), at port N
// (by default the service's port, 1212).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "LyricsServer.h"
#include "core/lyrics/LyricsSettings.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Local lyrics search service for Decklist."));
  options.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1."),
                                      QStringLiteral("N"), QString::number(decklist::core::kLyricsSearchPort));
  options.addOption(portOption);
  options.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Folder of .lrc files."));
  options.process(app);

  bool portOk = false;
  const uint port = options.value(portOption).toUInt(&portOk);
  if (!portOk || port > 65535) {
    std::fprintf(stderr, "lyricsserver: bad port\n");
    return 2;
  }
  const QStringList positional = options.positionalArguments();
  const QString folder = positional.isEmpty() ? QStringLiteral(LYRICSSERVER_SAMPLE_DATA) : positional.first();

  lyricsserver::LyricsServer server{lyricsserver::LyricsLibrary(folder)};
  if (!server.Listen(static_cast<quint16>(port))) {
    std::fprintf(stderr, "lyricsserver: %s\n", qPrintable(server.ErrorString()));
    return 1;
  }
  std::printf("lyricsserver: serving %s on 127.0.0.1:%u\n", qPrintable(folder), server.Port());
  std::fflush(stdout);
  return app.exec();
}
