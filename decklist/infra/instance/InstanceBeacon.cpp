// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/instance/InstanceBeacon.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

namespace decklist::infra {
namespace {

constexpr QByteArrayView kShowRequest = "show\n";
constexpr QByteArrayView kOpenRequest = "open ";
// A path and its request word; longer lines are not ours.
constexpr qint64 kLongestLine = 4096 + 16;
constexpr qsizetype kMostFiles = 10000;

}  // namespace

InstanceBeacon::InstanceBeacon(const std::filesystem::path& folder, const QString& name, QObject* parent)
    : QObject(parent), socketPath_(QString::fromStdString((folder / (name.toStdString() + ".show")).string())) {}

InstanceBeacon::~InstanceBeacon() = default;

bool InstanceBeacon::Listen() {
  if (server_ != nullptr) return server_->isListening();
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that was killed: we hold the lock, so it is stale.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return false;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      auto files = std::make_shared<QStringList>();
      connect(peer, &QLocalSocket::readyRead, this, [this, peer, files] {
        while (peer->canReadLine()) {
          const QByteArray line = peer->readLine(kLongestLine + 1);
          if (line.startsWith(kOpenRequest) && line.endsWith('\n') && files->size() < kMostFiles) {
            *files << QString::fromUtf8(line.sliced(kOpenRequest.size(), line.size() - kOpenRequest.size() - 1));
            continue;
          }
          const bool show = line == kShowRequest.toByteArray();
          peer->disconnectFromServer();
          if (!show) return;  // not a request of ours: nothing of it is done
          if (!files->isEmpty()) emit openRequested(*files);
          emit showRequested();
          return;
        }
        if (peer->bytesAvailable() > kLongestLine) peer->abort();
      });
    }
  });
  return true;
}

bool InstanceBeacon::AskToShow(int timeoutMs) const { return AskToOpen({}, timeoutMs); }

bool InstanceBeacon::AskToOpen(const QStringList& files, int timeoutMs) const {
  QByteArray request;
  for (const QString& file : files) {
    const QByteArray name = file.toUtf8();
    if (name.contains('\n') || name.size() + kOpenRequest.size() + 1 > kLongestLine) return false;
    request += kOpenRequest.toByteArray() + name + '\n';
  }
  request += kShowRequest.toByteArray();
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(request);
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace decklist::infra
