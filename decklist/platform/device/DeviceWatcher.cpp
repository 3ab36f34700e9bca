#include "DeviceWatcher.h"

namespace decklist {

// First cut: watches nothing yet.
DeviceWatcher::DeviceWatcher(QObject* parent) : QObject(parent) {}
DeviceWatcher::~DeviceWatcher() = default;

}  // namespace decklist
