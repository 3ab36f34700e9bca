// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Device arrival and removal, as the system's device-change message told the
// original: a mounted volume appearing is an arrival, one disappearing a
// removal. Delivered on the thread that owns the watcher.
#include <QObject>
#include <optional>
#include <set>
#include <string>
#include <utility>

class QSocketNotifier;

namespace decklist::infra {

inline constexpr unsigned kDbtDeviceArrival = 0x8000;
inline constexpr unsigned kDbtDeviceRemoveComplete = 0x8004;

class DeviceWatcher : public QObject {
  Q_OBJECT
 public:
  // Watches this process's mount table, /proc/self/mountinfo.
  explicit DeviceWatcher(QObject* parent = nullptr);
  // Watches the mount table in another file (mountinfo format). The kernel
  // signals changes of /proc mount tables; for any other file the owner calls
  // CheckMountTable itself.
  explicit DeviceWatcher(const std::string& mountTablePath, QObject* parent = nullptr);
  ~DeviceWatcher() override;

  // Re-reads the mount table and compares its volumes with the last reading:
  // one removal per volume gone, then one arrival per volume new. A table
  // that cannot be read changes nothing. The drive
  // table is refreshed first, so that the receivers' probes see the change.
  void CheckMountTable();

 signals:
  // kDbtDeviceArrival or kDbtDeviceRemoveComplete.
  void deviceChange(unsigned eventCode);

 private:
  using Volume = std::pair<std::string, std::string>;  // device, mount point
  // nullopt when the table cannot be read: no news rather than a removal of everything.
  std::optional<std::set<Volume>> ReadVolumes() const;

  std::string path_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::set<Volume> volumes_;
};

}  // namespace decklist::infra
