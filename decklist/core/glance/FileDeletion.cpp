// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/FileDeletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <optional>
#include <string>

#include "core/check/RealPath.h"
#include "core/glance/CheckedLists.h"
#include "core/glance/NamedFiles.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

namespace fs = std::filesystem;

// Removes `name` from the open folder `dir` when it is a regular file:
// 0 done, -1 refused (no regular file), else the errno.
int RemoveRegularFileAt(int dir, const char* name) {
  struct stat info {};
  if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return -1;
  return ::unlinkat(dir, name, 0) == 0 ? 0 : errno;
}

// Deletes one file when it is a regular file in a folder whose real path
// lies under `realRoot`. The folder is opened once it is judged, and the
// name is looked at and removed in that folder, so a link put in the way of
// the path meanwhile leads nowhere.
void DeleteOne(const fs::path& path, const std::string& realRoot, FileDeletionResult& result) {
  const fs::path name = path.filename();
  const auto folder = check::RealPathOf(path.parent_path());
  if (!folder) {
    result.failed.push_back({path, errno});
    return;
  }
  if (!check::LiesUnder(*folder, realRoot)) {
    result.refused.push_back({path, DeletionRefusal::kOffPlayer});
    return;
  }
  const int dir = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    result.failed.push_back({path, errno});
    return;
  }
  const int outcome = RemoveRegularFileAt(dir, name.c_str());
  ::close(dir);
  if (outcome == -1) {
    result.refused.push_back({path, DeletionRefusal::kNotRegularFile});
    return;
  }
  if (outcome != 0) {
    result.failed.push_back({path, outcome});
    return;
  }
  result.deleted.push_back(path);
}

// What every list names at this moment, the files of unreadable lists read
// again now; false when one cannot be read at all.
bool NameEveryListedFile(const PlayerSession& session, NamedFiles& named) {
  std::vector<check::ListRows> unread;
  for (int index = 0; index < session.ListCount(); ++index) {
    const M3uFileInfo& info = *session.Info(session.IdAt(index));
    if (info.ReadFailed) unread.push_back({info.Name, {}, {}, false, true, info.FullPath});
  }
  AddNamelessLists(unread, session.PlayerDrive());
  SkimUnreadLists(unread, session.PlayerDrive());
  named = NamedBySession(session);
  bool known = true;
  for (const check::ListRows& list : unread) {
    named.AddList(list);
    known = known && !list.namesUnknown;
  }
  return known;
}

void DeleteBatch(const PlayerSession& session, std::span<const fs::path> paths, FileDeletionResult& result) {
  const std::string& drive = session.PlayerDrive();
  const auto root = drive.empty() ? std::nullopt : platform::DriveTable::Instance().RootOf(drive[0]);
  const auto realRoot = root ? check::RealPathOf(*root) : std::nullopt;
  NamedFiles named;
  if (!session.ListsLoaded() || !realRoot) {
    for (const fs::path& path : paths) result.failed.push_back({path, ENODEV});
    return;
  }
  const bool namesKnown = NameEveryListedFile(session, named);
  for (const fs::path& path : paths) {
    if (!namesKnown)
      result.refused.push_back({path, DeletionRefusal::kListsUnknown});
    else if (named.Names(path))
      result.refused.push_back({path, DeletionRefusal::kListed});
    else
      DeleteOne(path, *realRoot, result);
  }
}

}  // namespace

FileDeletionResult DeleteUnlistedFiles(const PlayerSession& session, std::span<const fs::path> paths,
                                       const std::function<void()>& betweenBatches) {
  FileDeletionResult result;
  for (std::size_t start = 0; start < paths.size(); start += kFilesPerDeletionBatch) {
    if (start > 0 && betweenBatches) betweenBatches();
    DeleteBatch(session, paths.subspan(start, std::min(kFilesPerDeletionBatch, paths.size() - start)), result);
  }
  return result;
}

}  // namespace decklist::core
