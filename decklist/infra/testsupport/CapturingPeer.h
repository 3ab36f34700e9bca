// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test peer on 127.0.0.1 (any free port) that records the exact bytes of
// each request and answers it with the next canned reply, then closes the
// connection. Without replies left it stays silent, for time-outs.
#include <QObject>
#include <QTcpServer>
#include <deque>
#include <string>
#include <vector>

class QTcpSocket;

namespace decklist::infra::testing {

class CapturingPeer : public QObject {
  Q_OBJECT

 public:
  CapturingPeer();

  quint16 Port() const { return server_.serverPort(); }
  // Queues the bytes of one reply.
  void AddReply(std::string bytes) { replies_.push_back(std::move(bytes)); }
  // The requests received so far, complete (head and Content-Length body).
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  void OnConnection();
  void OnBytes(QTcpSocket* socket);

  QTcpServer server_;
  std::deque<std::string> replies_;
  std::vector<std::string> requests_;
};

// A reply of status 200 with `body`, framed by Content-Length.
std::string OkReply(const std::string& body, const std::string& extraHeaders = {});

}  // namespace decklist::infra::testing
