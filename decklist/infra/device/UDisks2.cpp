// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/device/UDisks2.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QVariantMap>
#include <filesystem>

using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;
// Finds the UDisks2 object for a mount point and answers from it whether the volume is known, what
// it is called and how its removal went. All three public methods go through FindVolume, which
// fetches the whole object tree anew on each call, so no state is kept between them. Remove then
// uses the object paths found there to call Unmount on the block and PowerOff on its drive. The
// metatype declarations let Qt unpack the nested maps of that tree.
Q_DECLARE_METATYPE(InterfaceProperties)
Q_DECLARE_METATYPE(ManagedObjects)

namespace decklist::infra::udisks {
namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManagerPath = "/org/freedesktop/UDisks2";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kBusyError = "org.freedesktop.UDisks2.Error.DeviceBusy";
// Unmounting writes what the kernel still holds: give a slow stick time.
constexpr int kCallTimeoutMs = 120000;

QString Text(const char* latin) { return QString::fromLatin1(latin); }

// Filled by FindVolume only when it returns kFound; otherwise it stays empty.
struct Volume {
  QString blockPath;
  QVariantMap block;
  QVariantMap drive;  // empty when the block has no drive
  QString drivePath;
};

// The mount points UDisks gives are NUL-terminated byte strings.
bool MountedAt(const QVariantMap& filesystem, const std::filesystem::path& wanted) {
  const QVariant points = filesystem.value(QStringLiteral("MountPoints"));
  const auto list = qdbus_cast<QList<QByteArray>>(points);
  for (QByteArray point : list) {
    // With the NUL left on, the path would never equal the wanted one.
    if (point.endsWith('\0')) point.chop(1);
    std::error_code error;
    const std::filesystem::path path(point.toStdString());
    // Equal text settles it without touching the disk. Otherwise equivalent() also accepts another
    // path to the same directory, such as one through a symbolic link; with the error code it
    // yields false instead of throwing when a path cannot be examined.
    if (path == wanted || std::filesystem::equivalent(path, wanted, error)) return true;
  }
  return false;
}

using Lookup = Presence;

Lookup FindVolume(const QDBusConnection& bus, const std::string& mountPoint, Volume& volume) {
  if (!bus.isConnected()) return Lookup::kNoService;
  // The types must be registered before the reply is unpacked into them.
  qDBusRegisterMetaType<InterfaceProperties>();
  qDBusRegisterMetaType<ManagedObjects>();
  qDBusRegisterMetaType<QList<QByteArray>>();
  QDBusMessage call = QDBusMessage::createMethodCall(Text(kService), Text(kManagerPath),
                                                     QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                     QStringLiteral("GetManagedObjects"));
  const QDBusReply<ManagedObjects> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  // Any failed call ends here, a time-out as well as an absent service.
  if (!reply.isValid()) return Lookup::kNoService;
  const ManagedObjects objects = reply.value();
  const std::filesystem::path wanted(mountPoint);
  for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
    const InterfaceProperties& interfaces = object.value();
    // Drives, and blocks without a mountable file system, lack one of the two interfaces.
    if (!interfaces.contains(Text(kFilesystem)) || !interfaces.contains(Text(kBlock))) continue;
    if (!MountedAt(interfaces.value(Text(kFilesystem)), wanted)) continue;
    volume.blockPath = object.key().path();
    volume.block = interfaces.value(Text(kBlock));
    volume.drivePath = qvariant_cast<QDBusObjectPath>(volume.block.value(QStringLiteral("Drive"))).path();
    // A block without a drive names "/" as its drive, and a missing property gives an empty path,
    // which is looked up as "/" too. Neither finds a drive object, so volume.drive stays empty.
    const auto drive = objects.constFind(QDBusObjectPath(volume.drivePath.isEmpty() ? QStringLiteral("/") : volume.drivePath));
    if (drive != objects.cend()) volume.drive = drive.value().value(Text(kDrive));
    return Lookup::kFound;
  }
  return Lookup::kNotFound;
}

// Both UDisks methods called this way take a map of options, so an empty one must still be sent. A
// failure comes back as a message of type ErrorMessage, which the caller has to check.
QDBusMessage CallWithNoOptions(const QDBusConnection& bus, const QString& path, const char* interface,
                               const char* method) {
  QDBusMessage call = QDBusMessage::createMethodCall(Text(kService), path, Text(interface), Text(method));
  call << QVariantMap();
  return bus.call(call, QDBus::Block, kCallTimeoutMs);
}

}  // namespace

// A space is put in only when something stands before it: an empty vendor, model "M1" and label
// "STICK" give M1 “STICK”.
std::string DriveIdentity::Text() const {
  std::string text = vendor;
  if (!model.empty()) text += (text.empty() ? "" : " ") + model;
  if (!label.empty()) text += (text.empty() ? "“" : " “") + label + "”";
  return text;
}

Presence UDisks2::PresenceOf(const std::string& mountPoint) {
  Volume volume;
  return FindVolume(QDBusConnection::systemBus(), mountPoint, volume);
}

std::optional<DriveIdentity> UDisks2::IdentityOf(const std::string& mountPoint) {
  Volume volume;
  if (FindVolume(QDBusConnection::systemBus(), mountPoint, volume) != Lookup::kFound) return std::nullopt;
  // A property that is missing gives an empty string, and padding around a value is trimmed.
  const auto property = [](const QVariantMap& map, const char* name) {
    return map.value(QString::fromLatin1(name)).toString().trimmed().toStdString();
  };
  return DriveIdentity{property(volume.drive, "Vendor"), property(volume.drive, "Model"),
                       property(volume.block, "IdLabel")};
}

RemovalResult UDisks2::Remove(const std::string& mountPoint) {
  const QDBusConnection bus = QDBusConnection::systemBus();
  Volume volume;
  switch (FindVolume(bus, mountPoint, volume)) {
    case Lookup::kNoService:
      return {RemovalStatus::kNoService, {}};
    case Lookup::kNotFound:
      return {RemovalStatus::kNotFound, {}};
    case Lookup::kFound:
      break;
  }
  // Unmounting comes first, and a failure returns before the drive is touched: the volume is still
  // in use.
  const QDBusMessage unmounted = CallWithNoOptions(bus, volume.blockPath, kFilesystem, "Unmount");
  if (unmounted.type() == QDBusMessage::ErrorMessage) {
    const RemovalStatus status = unmounted.errorName() == Text(kBusyError) ? RemovalStatus::kBusy : RemovalStatus::kFailed;
    return {status, unmounted.errorMessage().toStdString()};
  }
  // A missing CanPowerOff reads as false, so a block whose drive is "/" stops here as well.
  if (volume.drivePath.isEmpty() || !volume.drive.value(QStringLiteral("CanPowerOff")).toBool())
    return {RemovalStatus::kUnmounted, {}};
  const QDBusMessage poweredOff = CallWithNoOptions(bus, volume.drivePath, kDrive, "PowerOff");
  // The volume is already unmounted, so this must not become kFailed, which means still mounted.
  if (poweredOff.type() == QDBusMessage::ErrorMessage)
    return {RemovalStatus::kUnmounted, poweredOff.errorMessage().toStdString()};
  return {RemovalStatus::kPoweredOff, {}};
}

}  // namespace decklist::infra::udisks
