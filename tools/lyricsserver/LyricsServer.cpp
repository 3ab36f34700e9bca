// SPDX-License-Identifier: GPL-3.0-or-later
#include "LyricsServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include "infra/http/HttpMessage.h"
#include "infra/xml/XmlReader.h"

namespace lyricsserver {
namespace {

// Answers one HTTP request per connection, driven by socket signals. Bytes gather in a buffer kept
// on the socket itself until the head and the declared body are complete; the request then goes to
// Answer, and its reply is written before the connection closes. Answer either searches the
// library or returns one lyrics file. The two belong together, since the links in a search reply
// lead back here under kLyricsPrefix.
constexpr qsizetype kMaxHeadBytes = 16 * 1024;
constexpr uint64_t kMaxRequestBodyBytes = 64 * 1024;
constexpr std::string_view kSearchPath = "/searchlyrics.htm";
constexpr std::string_view kLyricsPrefix = "/lrc/";
// Kept as a dynamic property, the unfinished request belongs to its socket and goes away with it.
const char* const kBufferProperty = "lyricsRequest";

std::string Reply(std::string_view status, std::string_view contentType, std::string_view body) {
  std::string reply = "HTTP/1.1 " + std::string(status) + "\r\n";
  if (!contentType.empty()) reply += "Content-Type: " + std::string(contentType) + "\r\n";
  // The length counts bytes, not characters, so GBK bodies and raw file content are measured
  // correctly.
  reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  reply += body;
  return reply;
}

std::string NotFound() { return Reply("404 Not Found", "text/plain", "not found\n"); }

// The artist and title of the search document's "search" element.
bool ReadSearch(const std::string& body, std::string& artist, std::string& title) {
  bool found = false;
  const auto visit = [&](const decklist::infra::xml::XmlTag& tag) {
    if (tag.name != "search") return decklist::infra::xml::XmlVisit::Continue;
    artist = tag.Attribute("artist");
    title = tag.Attribute("title");
    found = true;
    // Only the first "search" element counts; a document without one fails through `found`.
    return decklist::infra::xml::XmlVisit::Stop;
  };
  return decklist::infra::xml::ReadXmlTags(body, visit) == decklist::infra::xml::XmlReadResult::Finished && found;
}

}  // namespace

LyricsServer::LyricsServer(LyricsLibrary library, QObject* parent) : QObject(parent), library_(std::move(library)) {
  connect(&server_, &QTcpServer::newConnection, this, &LyricsServer::OnConnection);
}

bool LyricsServer::Listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void LyricsServer::OnConnection() {
  // One signal may stand for several waiting connections, so the queue is emptied each time.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnBytes(socket); });
    // The server owns its sockets as children; without this, closed ones would pile up until the
    // server itself goes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void LyricsServer::OnBytes(QTcpSocket* socket) {
  // TCP may split a request anywhere, so each call parses again from the start of all bytes
  // received so far.
  QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
  socket->setProperty(kBufferProperty, buffer);
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) {
    if (buffer.size() > kMaxHeadBytes) socket->abort();
    return;
  }
  // Splitting at "\n" leaves a "\r" on each line, which the trims below remove.
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
  decklist::infra::http::HttpHeaders headers;
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (auto header = decklist::infra::http::ParseHeaderLine(lines[i].trimmed().toStdString())) headers.push_back(*header);
  const auto lengthText = decklist::infra::http::FindHeader(headers, "Content-Length");
  // No Content-Length means an empty body, as for a GET; a value the parser turns down leaves
  // `length` empty and drops the connection.
  const auto length = lengthText ? decklist::infra::http::ParseDecimalCount(*lengthText, kMaxRequestBodyBytes)
                                  : std::optional<uint64_t>(0);
  if (requestLine.size() != 3 || !length) {
    socket->abort();
    return;
  }
  const qsizetype bodyStart = headEnd + 4;
  // With the head ending at 100 and a length of 20, the body starts at 104 and the buffer must
  // hold 124 bytes.
  if (buffer.size() - bodyStart < static_cast<qsizetype>(*length)) return;  // the rest is on its way
  const std::string body = buffer.mid(bodyStart, static_cast<qsizetype>(*length)).toStdString();
  const std::string reply = Answer(requestLine[0].toStdString(), requestLine[1].toStdString(), body);
  // Emptied so that bytes arriving later do not cause the same request to be answered again.
  socket->setProperty(kBufferProperty, QByteArray());
  socket->write(reply.data(), static_cast<qint64>(reply.size()));
  // Closes only after the pending reply is written, whereas abort() would discard it.
  socket->disconnectFromHost();
}

std::string LyricsServer::Answer(const std::string& method, const std::string& target,
                                 const std::string& body) const {
  if (method == "POST" && target == kSearchPath) {
    std::string artist, title;
    if (!ReadSearch(body, artist, title)) return Reply("400 Bad Request", "text/plain", "bad search\n");
    // Asks for the actual port, so links also work when Listen was given 0.
    const std::string linkBase = "http://127.0.0.1:" + std::to_string(Port()) + std::string(kLyricsPrefix);
    return Reply("200 OK", "text/xml", SearchReplyDocument(library_.Find(artist, title), linkBase));
  }
  if (method == "GET" && target.starts_with(kLyricsPrefix)) {
    // Decoding comes before Read checks the name, so "%2F" is already a slash there and is
    // refused.
    const QString name = QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(kLyricsPrefix.size())));
    const auto bytes = library_.Read(name);
    if (!bytes) return NotFound();
    return Reply("200 OK", "application/octet-stream", bytes->toStdString());
  }
  return NotFound();
}

}  // namespace lyricsserver

#include "moc_LyricsServer.cpp"
