#include "infra/instance/InstanceBeacon.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace decklist {
namespace {

constexpr QByteArrayView kShowRequest = "show\n";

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
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (!peer->canReadLine()) {
          if (peer->bytesAvailable() > 64) peer->abort();  // not a request of ours
          return;
        }
        const bool show = peer->readLine(64) == kShowRequest.toByteArray();
        peer->disconnectFromServer();
        if (show) emit showRequested();
      });
    }
  });
  return true;
}

bool InstanceBeacon::AskToShow(int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kShowRequest.data(), kShowRequest.size());
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace decklist
