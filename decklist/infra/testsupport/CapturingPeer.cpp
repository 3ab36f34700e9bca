// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/testsupport/CapturingPeer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "infra/http/HttpMessage.h"

namespace decklist::infra::testing {
namespace {

// Dynamic property under which each socket carries the bytes it has received so far, so that
// connections don't mix and the buffer goes away with its socket.
const char* const kBufferProperty = "capturedBytes";

// The length of the first complete request in `bytes`, or 0.
size_t CompleteRequestLength(const std::string& bytes) {
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string::npos) return 0;
  http::HttpHeaders headers;
  // Skips the request line. With no headers this lands two bytes past headEnd and the loop doesn't
  // run.
  size_t lineStart = bytes.find("\r\n") + 2;
  while (lineStart < headEnd) {
    const size_t lineEnd = bytes.find("\r\n", lineStart);
    if (auto header = http::ParseHeaderLine(bytes.substr(lineStart, lineEnd - lineStart))) headers.push_back(*header);
    lineStart = lineEnd + 2;
  }
  const auto length = http::FindHeader(headers, "Content-Length");
  // Without a Content-Length, or with one that doesn't parse, the request is taken to end with its
  // head.
  const uint64_t bodyLength = length ? http::ParseDecimalCount(*length, 1u << 20).value_or(0) : 0;
  const size_t total = headEnd + 4 + bodyLength;
  return bytes.size() >= total ? total : 0;
}

}  // namespace

CapturingPeer::CapturingPeer() {
  // Port 0 lets the system choose a free port, which Port() then reports.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &CapturingPeer::OnConnection);
}

void CapturingPeer::OnConnection() {
  // Several connections may be waiting by the time the slot runs, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnBytes(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void CapturingPeer::OnBytes(QTcpSocket* socket) {
  // A request may arrive in pieces, so each one is added to what came before and the whole is
  // checked again.
  const std::string bytes = socket->property(kBufferProperty).toByteArray().toStdString() + socket->readAll().toStdString();
  socket->setProperty(kBufferProperty, QByteArray::fromStdString(bytes));
  const size_t length = CompleteRequestLength(bytes);
  if (length == 0) return;
  requests_.push_back(bytes.substr(0, length));
  if (replies_.empty()) return;  // silent: the client's time-out ends it
  const std::string reply = replies_.front();
  replies_.pop_front();
  socket->write(reply.data(), static_cast<qint64>(reply.size()));
  // Qt closes the socket only after the pending reply is written; `disconnected` then deletes it.
  socket->disconnectFromHost();
}

// `extraHeaders` goes in as it is, so each header line in it must bring its own CRLF.
std::string OkReply(const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 200 OK\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace decklist::infra::testing

#include "moc_CapturingPeer.cpp"
