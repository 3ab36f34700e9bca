// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/http/HttpClient.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace decklist::infra::http {

// Sends one request over a socket of its own and returns when the reply is complete, has failed or
// has run out of time. Send checks and formats the request, then Exchange waits in a local event
// loop while socket signals feed the parser. Cookies from the jar go out with the request, and
// those in the reply's head go back into it.
HttpResult HttpClient::Fetch(const HttpRequest& request, std::string& body) {
  body.clear();
  return Send(request, [&body](std::string_view bytes) {
    body.append(bytes);
    return true;
  });
}

HttpResult HttpClient::Send(const HttpRequest& request, const BodySink& sink) {
  // The event loop in Exchange can deliver an event that calls Send again; busy_ turns that call
  // away.
  if (busy_) return {false, 0, "another request is waiting"};
  const auto requestBytes = FormatRequest(request, cookies_.CookieLine(request.host));
  if (!requestBytes) return {false, 0, "request cannot be sent"};
  busy_ = true;
  HttpResult result = Exchange(request, *requestBytes, sink);
  busy_ = false;
  return result;
}

HttpResult HttpClient::Exchange(const HttpRequest& request, const std::string& requestBytes, const BodySink& sink) {
  HttpReplyParser parser(limits_, sink);
  QTcpSocket socket;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  std::string error;
  bool finished = false;
  bool cookiesTaken = false;

  // The first outcome counts; signals that follow it change nothing.
  const auto end = [&](std::string why) {
    if (finished) return;
    finished = true;
    error = std::move(why);
    loop.quit();
  };
  // Cookies are stored once, as soon as the head is complete, even if the body fails later.
  const auto takeCookies = [&] {
    if (cookiesTaken || !parser.HeadComplete()) return;
    cookiesTaken = true;
    for (const auto& header : parser.Headers())
      if (EqualsIgnoringCase(header.name, "Set-Cookie")) cookies_.Store(request.host, header.value);
  };
  const auto afterParse = [&](HttpReplyParser::State state) {
    takeCookies();
    if (state == HttpReplyParser::State::Done) end({});
    else if (state == HttpReplyParser::State::Failed) end(parser.Failure());
  };

  QObject::connect(&deadline, &QTimer::timeout, [&] { end("time-out"); });
  QObject::connect(&socket, &QTcpSocket::connected, [&] {
    if (socket.write(requestBytes.data(), static_cast<qint64>(requestBytes.size())) !=
        static_cast<qint64>(requestBytes.size()))
      end("request not written");
  });
  const auto drain = [&] {
    while (!finished && socket.bytesAvailable() > 0) {
      const QByteArray chunk = socket.read(64 * 1024);
      if (chunk.isEmpty()) break;
      afterParse(parser.Feed(std::string_view(chunk.constData(), static_cast<size_t>(chunk.size()))));
    }
  };
  QObject::connect(&socket, &QTcpSocket::readyRead, drain);
  // Bytes may still be buffered when the connection closes, so they are parsed before the parser
  // is told that no more will come.
  const auto onClosed = [&] {
    drain();
    if (!finished) afterParse(parser.Finish());
  };
  QObject::connect(&socket, &QTcpSocket::disconnected, onClosed);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError code) {
    if (code == QAbstractSocket::RemoteHostClosedError && socket.state() != QAbstractSocket::UnconnectedState)
      return;  // the disconnected signal follows and ends the reply
    if (code == QAbstractSocket::RemoteHostClosedError) {
      onClosed();
      return;
    }
    end(socket.errorString().toStdString());
  });

  // Started before connecting, so one time limit covers the connection and the whole reply.
  deadline.start(timeoutMs_);
  socket.connectToHost(QString::fromStdString(request.host), request.port);
  // A failure during connectToHost may already have called quit, which has no effect on a loop not
  // yet running; exec would then wait on.
  if (!finished) loop.exec();
  deadline.stop();
  // The handlers are cut off first because abort can itself emit signals.
  QObject::disconnect(&socket, nullptr, nullptr, nullptr);
  socket.abort();

  HttpResult result;
  result.status = parser.HeadComplete() ? parser.Status() : 0;
  // A reply is ok when it arrived whole, whatever its status code. A body that times out after a
  // 200 head gives status 200 with ok false.
  result.ok = error.empty() && parser.CurrentState() == HttpReplyParser::State::Done;
  result.error = result.ok ? std::string() : (error.empty() ? "incomplete reply" : error);
  return result;
}

}  // namespace decklist::infra::http
