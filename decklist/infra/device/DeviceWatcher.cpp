// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/device/DeviceWatcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <platform/DriveTable.h>
#include <platform/MountTable.h>

namespace decklist::infra {
namespace {

// Turns the differences between two readings of a mount table into arrival and removal signals.
// The constructor's reading is the first baseline, and each later reading that succeeds replaces
// it. The open descriptor serves only to be notified of changes; the text itself is read through a
// new stream every time.
constexpr const char* kOwnMountTable = "/proc/self/mountinfo";

// Volumes on a block device; file systems of major number 0 (proc, tmpfs,
// cgroups, overlays) are not devices that can be plugged in.
bool IsBlockDevice(const std::string& majorMinor) { return majorMinor.rfind("0:", 0) != 0; }

}  // namespace

DeviceWatcher::DeviceWatcher(QObject* parent) : DeviceWatcher(kOwnMountTable, parent) {}

// ReadVolumes uses path_, which is therefore declared before volumes_. If this first reading fails
// the baseline is empty, and the next good one reports every volume as an arrival.
DeviceWatcher::DeviceWatcher(const std::string& mountTablePath, QObject* parent)
    : QObject(parent), path_(mountTablePath), volumes_(ReadVolumes().value_or(std::set<Volume>{})) {
  // A /proc mount table reports a change as an exceptional condition
  // (POLLPRI | POLLERR) on an open descriptor.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DeviceWatcher::CheckMountTable);
  }
}

DeviceWatcher::~DeviceWatcher() {
  // The notifier goes before the descriptor it watches is closed.
  delete notifier_;
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::set<DeviceWatcher::Volume>> DeviceWatcher::ReadVolumes() const {
  std::ifstream in(path_);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  std::set<Volume> volumes;
  for (const auto& volume : platform::ParseMountInfo(text.str()))
    if (IsBlockDevice(volume.device)) volumes.emplace(volume.device, volume.mountPoint.string());
  return volumes;
}

void DeviceWatcher::CheckMountTable() {
  std::optional<std::set<Volume>> read = ReadVolumes();
  if (!read) return;
  std::set<Volume> now = std::move(*read);
  std::vector<Volume> gone, added;
  // Volumes compare as device and mount point together, so a device mounted elsewhere gives one
  // removal and one arrival.
  std::set_difference(volumes_.begin(), volumes_.end(), now.begin(), now.end(), std::back_inserter(gone));
  std::set_difference(now.begin(), now.end(), volumes_.begin(), volumes_.end(), std::back_inserter(added));
  // The baseline is replaced before any signal, so a receiver that calls back into this method is
  // not told the same change twice.
  volumes_ = std::move(now);
  if (gone.empty() && added.empty()) return;

  platform::DriveTable::Instance().Refresh();
  for (size_t i = 0; i < gone.size(); ++i) emit deviceChange(kDbtDeviceRemoveComplete);
  for (size_t i = 0; i < added.size(); ++i) emit deviceChange(kDbtDeviceArrival);
}

}  // namespace decklist::infra

#include "moc_DeviceWatcher.cpp"
