// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP server for the lyrics search protocol on 127.0.0.1: it
// answers "POST /searchlyrics.htm" from a LyricsLibrary and serves the files
// its hits link to at "/lrc/<name>". One request per connection.
#include <QObject>
#include <QTcpServer>

#include "LyricsLibrary.h"

class QTcpSocket;

namespace lyricsserver {

class LyricsServer : public QObject {
  Q_OBJECT

 public:
  explicit LyricsServer(LyricsLibrary library, QObject* parent = nullptr);

  // Listens on 127.0.0.1 at `port` (0: any free port).
  bool Listen(quint16 port);
  quint16 Port() const { return server_.serverPort(); }
  QString ErrorString() const { return server_.errorString(); }

 private:
  void OnConnection();
  void OnBytes(QTcpSocket* socket);
  std::string Answer(const std::string& method, const std::string& target, const std::string& body) const;

  LyricsLibrary library_;
  QTcpServer server_;
};

}  // namespace lyricsserver
