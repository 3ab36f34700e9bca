// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets a second start of the program hand over to the copy that runs: the
// running copy listens on a local socket in the user's private runtime
// folder (mode 0700, so no other user can reach it); a second start
// connects, hands over the files it was given, asks it to bring its window
// to the front, and ends.
//
// The requests are lines: "open PATH" (UTF-8, absolute) for each file, then
// "show". A line that is none of these, or longer than a path can be, ends
// the connection with nothing done.
#include <QObject>
#include <QStringList>
#include <filesystem>

class QLocalServer;

namespace decklist::infra {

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
  // The same after handing over `files` to open; false when none answered
  // or a name holds a line break (nothing is sent then).
  bool AskToOpen(const QStringList& files, int timeoutMs = 2000) const;

 signals:
  // The files of one request, in their order, just before its showRequested.
  void openRequested(const QStringList& files);
  void showRequested();

 private:
  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

}  // namespace decklist::infra
