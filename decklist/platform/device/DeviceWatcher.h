#pragma once
// Device arrival and removal, as the system's device-change message told the
// original: a mounted volume appearing is an arrival, one disappearing a
// removal. Delivered on the thread that owns the watcher.
#include <QObject>

namespace decklist {

inline constexpr unsigned kDbtDeviceArrival = 0x8000;
inline constexpr unsigned kDbtDeviceRemoveComplete = 0x8004;

class DeviceWatcher : public QObject {
  Q_OBJECT
 public:
  explicit DeviceWatcher(QObject* parent = nullptr);
  ~DeviceWatcher() override;

 signals:
  // kDbtDeviceArrival or kDbtDeviceRemoveComplete.
  void deviceChange(unsigned eventCode);
};

}  // namespace decklist
