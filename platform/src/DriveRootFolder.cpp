// SPDX-License-Identifier: GPL-3.0-or-later
// Creating one folder at the root of a present drive.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "RootPresence.h"
#include "ScopedDescriptor.h"

namespace platform {
namespace {

// The UTF-8 name of one plain step, or nullopt.
std::optional<std::string> SingleStepName(std::string_view ansiName) {
  auto utf8 = AnsiToUtf8(ansiName);
  if (!utf8 || utf8->empty() || *utf8 == "." || *utf8 == "..") return std::nullopt;
  // In UTF-8 these bytes are the characters themselves, never part of one.
  if (utf8->find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) return std::nullopt;
  return utf8;
}

}  // namespace

FolderCreation DriveTable::CreateFolderAtRoot(char letter, std::string_view ansiName) const {
  const auto name = SingleStepName(ansiName);
  if (!name) return {FolderOutcome::BadName, 0};
  const auto entry = EntryOf(letter);
  const auto seen = entry ? detail::ObservePresent(*entry) : std::nullopt;
  if (!seen) return {FolderOutcome::DriveAbsent, 0};
  // The folder opened must be the one found present, not what has since
  // come to stand at its path.
  const detail::ScopedDescriptor root(::open(entry->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const auto opened = root.IsOpen() ? detail::ObserveRoot(root.Get()) : std::nullopt;
  if (!opened || opened->device != seen->device || opened->inode != seen->inode ||
      opened->mountPoint != seen->mountPoint)
    return {FolderOutcome::DriveAbsent, 0};

  if (::mkdirat(root.Get(), name->c_str(), 0777) == 0) return {FolderOutcome::Created, 0};
  const int error = errno;
  struct stat st {};
  if (error == EEXIST && ::fstatat(root.Get(), name->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    return {FolderOutcome::AlreadyThere, 0};
  return {FolderOutcome::Failed, error};
}

}  // namespace platform
