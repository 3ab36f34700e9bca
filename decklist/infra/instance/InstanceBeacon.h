#pragma once
// Lets a second start of the program hand over to the copy that runs: the
// running copy listens on a local socket in the user's private runtime
// folder (mode 0700, so no other user can reach it); a second start
// connects, asks it to bring its window to the front, and ends.
#include <QObject>
#include <filesystem>

class QLocalServer;

namespace decklist {

class InstanceBeacon : public QObject {
  Q_OBJECT
 public:
  // The socket "<folder>/<name>.show".
  InstanceBeacon(const std::filesystem::path& folder, const QString& name, QObject* parent = nullptr);
  ~InstanceBeacon() override;

  // The running copy: starts listening; false when the socket cannot be made.
  bool Listen();
  // A second start: asks the running copy to show itself; false when none answered.
  bool AskToShow(int timeoutMs = 2000) const;

 signals:
  void showRequested();

 private:
  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

}  // namespace decklist
