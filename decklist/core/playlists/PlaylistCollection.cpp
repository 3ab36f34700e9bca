// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/playlists/PlaylistCollection.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/playlists/ListName.h"
#include "core/text/AnsiPath.h"
#include "platform/AnsiFile.h"
#include "platform/AnsiText.h"
#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "platform/WriteTarget.h"
#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Entries with anything beyond these attributes are not playlists.
constexpr uint32_t kListAttributes = platform::kFileAttributeReadOnly | platform::kFileAttributeHidden |
                                     platform::kFileAttributeSystem | 0x08 /* volume label */ |
                                     platform::kFileAttributeDirectory | platform::kFileAttributeArchive;

// Saves a TM3uFile without entries, so the new file holds the "#EXTM3U" header line and is not
// zero bytes long.
bool WriteEmptyPlaylist(const AnsiPath& path) {
  TM3uFile empty;
  return empty.SaveToFile(path);
}

}  // namespace

// The conversion to GBK runs once, at the first call; callers get a copy.
std::string DefaultListName() {
  static const std::string name = Gbk("我的播放列表");
  return name;
}

// Sets the drive and the list folder together, since the paths built here use the folder while
// entries are rebased on the drive. An empty drive empties both.
void PlaylistCollection::SetPlayerDrive(std::string drive) {
  playerDrive_ = std::move(drive);
  listFolder_ = playerDrive_.empty() ? AnsiPath() : PlayerLayout::ListFolder(playerDrive_);
}

// The folder already ends in a backslash, so the name follows it directly. The name is not checked
// here; Reserve and Rename do that first.
AnsiPath PlaylistCollection::ListPath(std::string_view name) const {
  return AnsiPath(listFolder_.Bytes() + std::string(name) + std::string(kListExtension));
}

AnsiPath PlaylistCollection::DefaultListPath() const { return ListPath(DefaultListName()); }

// Returns the default list first, then the others in the finder's order. Although const, it writes
// to the player: a missing default list is created here.
std::vector<AnsiPath> PlaylistCollection::PlaylistPaths() const {
  // The player's file system ignores case: a default list stored as
  // "...M3U" is the default list, opened under its own name.
  AnsiPath defaultPath = DefaultListPath();
  platform::FileFinder defaultFinder(defaultPath.Bytes());
  if (auto found = defaultFinder.Next()) {
    // Takes the spelling found on disk, so that the path names the file as it is stored.
    defaultPath = AnsiPath(listFolder_.Bytes() + found->name);
  } else {
    WriteEmptyPlaylist(defaultPath);  // without a System folder this fails: no message, an empty tab
  }
  std::vector<AnsiPath> paths{defaultPath};
  platform::FileFinder finder(listFolder_.Bytes() + "*" + std::string(kListExtension));
  while (auto found = finder.Next()) {
    if ((found->attributes & ~kListAttributes) != 0) continue;
    AnsiPath path(listFolder_.Bytes() + found->name);
    // The default list is already at the front and would otherwise appear twice.
    if (path.SameFileAs(defaultPath)) continue;
    paths.push_back(std::move(path));
  }
  return paths;
}

// Finds playlists whose UTF-8 name has no GBK form and which therefore cannot be held as an
// AnsiPath. It reads the native folder itself and returns native paths, the form SkimNamelessList
// takes.
std::vector<std::string> PlaylistCollection::ListFilesWithoutAnsiName() const {
  std::vector<std::string> paths;
  const auto folder = listFolder_.ToNativeText();
  if (!folder || folder->empty()) return paths;
  DIR* dir = ::opendir(folder->c_str());
  if (dir == nullptr) return paths;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The "<=" also passes over a file whose whole name is the extension.
    if (name.size() <= kListExtension.size() ||
        !EqualsIgnoreAsciiCase(name.substr(name.size() - kListExtension.size()), kListExtension))
      continue;
    if (platform::Utf8ToAnsi(name)) continue;  // FileFinder gives it
    std::string path = *folder;
    if (path.back() != '/') path += '/';
    path += name;
    struct stat info {};
    // stat follows links, so a link to a regular file is kept, while folders and entries that
    // cannot be examined are left out.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(std::move(path));
  }
  ::closedir(dir);
  return paths;
}

// A failed load still returns a record, with no tracks and ReadFailed set; Refused is added when
// the file is too large or has an overlong line. Save relies on these flags.
PlaylistCollection::OpenedList PlaylistCollection::Open(const AnsiPath& fullPath) const {
  OpenedList list{MakeFileInfo(fullPath), {}};
  TM3uFile file;
  if (!file.LoadFromFile(fullPath)) {
    list.info.ReadFailed = true;
    list.info.Refused = file.LoadError() == M3uLoadError::kTooLarge || file.LoadError() == M3uLoadError::kLineTooLong;
    return list;
  }
  // Save compares this identity with the file on disk to notice a change made in between.
  list.info.ReadIdentity = file.LoadedIdentity();
  list.trackPaths.reserve(file.Items.size());
  for (const auto& item : file.Items) list.trackPaths.push_back(RebaseOnDrive(playerDrive_, item.Path));
  return list;
}

// Reads what entries it can from a list, passing over overlong lines. Nothing may run between the
// load and SkimmedEntries that could change errno, which is read there.
std::optional<std::vector<AnsiPath>> PlaylistCollection::SkimUnreadList(const AnsiPath& fullPath) const {
  TM3uFile file;
  const bool loaded = file.LoadSkippingLongLines(fullPath);
  return SkimmedEntries(file, loaded);
}

std::optional<std::vector<AnsiPath>> PlaylistCollection::SkimNamelessList(const std::string& nativePath) const {
  TM3uFile file;
  const bool loaded = file.SkimNativeFile(nativePath);
  return SkimmedEntries(file, loaded);
}

// A missing file names no tracks and gives an empty vector; any other failure gives nullopt,
// because its entries are unknown. Callers must keep the two apart.
std::optional<std::vector<AnsiPath>> PlaylistCollection::SkimmedEntries(const TM3uFile& file, bool loaded) const {
  if (!loaded) {
    if (errno == ENOENT) return std::vector<AnsiPath>{};  // set by the failed open
    return std::nullopt;
  }
  std::vector<AnsiPath> entries;
  entries.reserve(file.Items.size());
  for (const auto& item : file.Items) entries.push_back(RebaseOnDrive(playerDrive_, item.Path));
  return entries;
}

// Carries the system error both as a class of write failure and as the raw number.
PlaylistSaveResult FailedSave(int systemError) {
  return {PlaylistSaveStatus::kFailed, platform::WriteFailureOf(systemError), systemError};
}

// The checks run before anything is written, and each returns its own status. The record in info
// changes only after a successful save, so a refused or failed one can be tried again with the
// same state.
PlaylistSaveResult PlaylistCollection::Save(M3uFileInfo& info, const std::vector<AnsiPath>& rowPaths) const {
  // A refused file is never written. After a failed read, an empty list says nothing about the
  // file's content, so only a list with rows may go on.
  if (info.Refused || (info.ReadFailed && rowPaths.empty())) return {PlaylistSaveStatus::kKeptUnread};
  if (platform::CheckWriteTarget(info.FullPath.Bytes()).place == platform::WritePlace::OutsideDrive)
    return {PlaylistSaveStatus::kOutsidePlayer};
  const uint32_t attributes = platform::GetFileAttributes(info.FullPath.Bytes());
  if (attributes != platform::kInvalidFileAttributes && (attributes & platform::kFileAttributeReadOnly) != 0)
    return {PlaylistSaveStatus::kFailed, platform::WriteFailure::ReadOnly, 0};
  // Another writer (a second deckctl, Decklist of another user) saved the
  // file since it was read, or made it where there was none: writing now
  // would drop what it wrote. A file gone since is written again.
  const auto onDisk = platform::IdentifyFile(info.FullPath.Bytes());
  // With a known identity, any difference counts as a change. Without one, a file that exists now
  // was made by someone else, unless the read had failed and there is nothing to compare with.
  if (onDisk && (info.ReadIdentity ? *onDisk != *info.ReadIdentity : !info.ReadFailed))
    return {PlaylistSaveStatus::kChanged};
  TM3uFile file = BuildPlaylist(playerDrive_, rowPaths);
  // Cleared so that a value left by an earlier call is not reported as the cause; a failure that
  // sets no errno is reported as EIO.
  errno = 0;
  if (!file.SaveToFile(info.FullPath)) return FailedSave(errno != 0 ? errno : EIO);
  info.ReadFailed = false;  // the file now holds what the list shows
  // Our own write changed the file, so its identity is taken anew; with the old one the next save
  // would return kChanged.
  info.ReadIdentity = platform::IdentifyFile(info.FullPath.Bytes());
  return {PlaylistSaveStatus::kSaved};
}

// Attributes are not looked at, so a folder of that name also counts as existing.
bool PlaylistCollection::ListExists(std::string_view name) const {
  platform::FileFinder finder(ListPath(name).Bytes());
  return finder.Next().has_value();
}

// createdPath is set only on success and keeps its old value otherwise.
PlaylistCollection::NameResult PlaylistCollection::Create(std::string_view name, AnsiPath& createdPath) const {
  AnsiPath path;
  const NameResult reserved = Reserve(name, path);
  if (reserved != NameResult::Done) return reserved;
  if (!WriteEmptyPlaylist(path)) return NameResult::Failed;
  createdPath = path;
  return NameResult::Done;
}

// Despite its name it creates nothing on disk: it checks the name and builds the path, and path is
// set only when the result is Done.
PlaylistCollection::NameResult PlaylistCollection::Reserve(std::string_view name, AnsiPath& path) const {
  if (!IsValidListName(name)) return NameResult::Ignored;
  if (ListExists(name)) return NameResult::Exists;
  path = ListPath(name);
  return NameResult::Done;
}

PlaylistCollection::NameResult PlaylistCollection::Rename(M3uFileInfo& info, std::string_view name) const {
  if (IsDefaultList(info)) return NameResult::Ignored;
  // An unchanged name must be caught before ListExists, which would find the list's own file and
  // answer Exists.
  if (name == info.Name || !IsValidListName(name)) return NameResult::Ignored;
  if (ListExists(name)) return NameResult::Exists;
  const AnsiPath path = ListPath(name);
  if (!platform::RenameFile(info.FullPath.Bytes(), path.Bytes())) return NameResult::Failed;
  // The record follows only after the file was renamed, so after a failure it still names the
  // existing file.
  info.Name = name;
  info.FileName = std::string(name) + std::string(kListExtension);
  info.FullPath = path;
  return NameResult::Done;
}

// False means only that the default list is kept; true says that a delete was tried, not that the
// file is gone.
bool PlaylistCollection::Delete(const M3uFileInfo& info) const {
  if (IsDefaultList(info)) return false;
  platform::DeleteFile(info.FullPath.Bytes());  // a failed delete is not reported
  return true;
}

}  // namespace decklist::core
