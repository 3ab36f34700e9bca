// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eject/SafeRemoval.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/session/PlayerSession.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// What the kernel still holds for the volume is written before UDisks is
// asked, so a refused unmount leaves the files complete all the same.
int FlushVolume(const std::string& root) {
  // syncfs takes a descriptor, and a read-only one on the root folder is enough to reach the whole
  // file system it lies on. It is closed before UDisks is asked to unmount, as an open descriptor
  // would itself keep the volume busy.
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is read here because close may overwrite it.
  const int result = ::syncfs(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace

EjectResult EjectDrive(const std::string& drive) {
  EjectResult result;
  // Only a two-character drive such as "T:" is looked up, by its letter. An empty or longer string
  // ends as kNoPlayer, just like a letter without a root.
  const auto root = drive.size() == 2 ? platform::DriveTable::Instance().RootOf(drive[0]) : std::nullopt;
  if (!root) {
    result.status = EjectStatus::kNoPlayer;
    return result;
  }
  if (const int error = FlushVolume(root->string()); error != 0) {
    result.status = EjectStatus::kFlushFailed;
    result.detail = std::strerror(error);
    return result;
  }
  const udisks::RemovalResult removal = udisks::UDisks2::Remove(root->string());
  result.detail = removal.message;
  // Both kPoweredOff and kUnmounted count as kReady, and poweredOff tells them apart. A status
  // matching no case would leave the default, kFailed.
  switch (removal.status) {
    case udisks::RemovalStatus::kPoweredOff:
      result.status = EjectStatus::kReady;
      result.poweredOff = true;
      break;
    case udisks::RemovalStatus::kUnmounted:
      result.status = EjectStatus::kReady;
      break;
    case udisks::RemovalStatus::kBusy:
      result.status = EjectStatus::kBusy;
      break;
    case udisks::RemovalStatus::kNoService:
      result.status = EjectStatus::kNoUDisks;
      break;
    case udisks::RemovalStatus::kNotFound:
      result.status = EjectStatus::kNotRemovable;
      break;
    case udisks::RemovalStatus::kFailed:
      result.status = EjectStatus::kFailed;
      break;
  }
  return result;
}

EjectResult EjectPlayer(PlayerSession& session) {
  const std::string& drive = session.PlayerDrive();
  const auto root = drive.size() == 2 ? platform::DriveTable::Instance().RootOf(drive[0]) : std::nullopt;
  if (!root) return {EjectStatus::kNoPlayer, {}, false, {}};
  // Where the player cannot be removed, nothing is done at all.
  switch (udisks::UDisks2::PresenceOf(root->string())) {
    case udisks::Presence::kNoService:
      return {EjectStatus::kNoUDisks, {}, false, {}};
    case udisks::Presence::kNotFound:
      return {EjectStatus::kNotRemovable, {}, false, {}};
    case udisks::Presence::kFound:
      break;
  }
  EjectResult unsaved{EjectStatus::kListsNotSaved, {}, false, {}};
  // The loop goes on after a failed save, so the result names every list that failed. Lists saved
  // before or after it stay saved, but one failure is enough to stop the removal.
  if (session.ListsLoaded()) {
    for (int index = 0; index < session.ListCount(); ++index) {
      const ListId id = session.IdAt(index);
      if (session.SaveList(id).Failed()) unsaved.unsavedLists.push_back(session.Info(id)->Name);
    }
  }
  if (!unsaved.unsavedLists.empty()) return unsaved;
  // The flush in EjectDrive has to follow the saves, so that the list files just written reach the
  // volume before it is unmounted.
  return EjectDrive(drive);
}

}  // namespace decklist::core
