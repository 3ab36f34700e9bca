/*
 * Keeps the player's playlist files and the records of the open ones in step. SetPlayerDrive comes
 * first, since every path is built from the folder it sets. PlaylistPaths then names the files,
 * and Open adds one record for each, in the order of the calls. Save, Rename and Delete address a
 * record by its index, so the caller must keep its tabs in the same order. Operations that change
 * a file report the outcome as a value and leave any message to the caller.
 */
#include "PlaylistCollection.h"

#include <platform/AnsiFile.h>
#include <platform/FileAttributes.h>

#include "AnsiPath.h"
#include "ListName.h"

namespace decklist {
namespace {

// Entries with anything beyond these attributes are not playlists.
constexpr uint32_t kListAttributes = platform::kFileAttributeReadOnly | platform::kFileAttributeHidden |
                                     platform::kFileAttributeSystem | 0x08 /* volume label */ |
                                     platform::kFileAttributeDirectory | platform::kFileAttributeArchive;

bool WriteEmptyPlaylist(const std::string& path) {
  TM3uFile empty;
  return empty.SaveToFile(path);
}

}  // namespace

std::string DefaultListName() {
  static const std::string name = Gbk("我的播放列表");
  return name;
}

void PlaylistCollection::SetPlayerDrive(std::string drive) {
  PlayerDrive = std::move(drive);
  // Without a drive the folder is empty too, rather than a System folder on whatever drive is
  // current.
  ListFolder = PlayerDrive.empty() ? std::string() : PlayerDrive + "\\System\\";
}

std::string PlaylistCollection::ListPath(std::string_view name) const {
  return ListFolder + std::string(name) + std::string(kListExtension);
}

std::string PlaylistCollection::DefaultListPath() const { return ListPath(DefaultListName()); }

std::vector<std::string> PlaylistCollection::PlaylistPaths() const {
  // The player's file system ignores case: a default list stored as
  // "...M3U" is the default list, opened under its own name.
  std::string defaultPath = DefaultListPath();
  platform::FileFinder defaultFinder(defaultPath);
  if (auto found = defaultFinder.Next()) {
    // Takes the spelling found on disk.
    defaultPath = ListFolder + found->name;
  } else {
    WriteEmptyPlaylist(defaultPath);  // without a System folder this fails: no message, an empty tab
  }
  std::vector<std::string> paths{defaultPath};
  platform::FileFinder finder(ListFolder + "*" + std::string(kListExtension));
  while (auto found = finder.Next()) {
    // One attribute bit outside the mask is enough to skip the entry.
    if ((found->attributes & ~kListAttributes) != 0) continue;
    std::string path = ListFolder + found->name;
    // The search also finds the default list, which is already first in the result.
    if (EqualsIgnoreAsciiCase(path, defaultPath)) continue;
    paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<std::string> PlaylistCollection::Open(std::string_view fullPath) {
  // The record is added before the file is read, so a file that fails still has its place and
  // later indexes stay aligned with the tabs.
  ListInfos.push_back(MakeFileInfo(fullPath));
  TM3uFile file;
  if (!file.LoadFromFile(fullPath)) {
    ListInfos.back().ReadFailed = true;
    return {};
  }
  std::vector<std::string> paths;
  paths.reserve(file.Items.size());
  for (const auto& item : file.Items) paths.push_back(RebaseOnDrive(PlayerDrive, item.Path));
  return paths;
}

PlaylistCollection::SaveResult PlaylistCollection::Save(size_t i, const std::vector<std::string>& rowPaths) {
  if (i >= ListInfos.size()) return SaveResult::Failed;
  M3uFileInfo& info = ListInfos[i];
  // Saving here would replace the unread content with an empty list. Once the user has added rows,
  // the save goes ahead and overwrites the file.
  if (info.ReadFailed && rowPaths.empty()) return SaveResult::KeptUnread;
  TM3uFile file = BuildPlaylist(PlayerDrive, rowPaths);
  if (!file.SaveToFile(info.FullPath)) return SaveResult::Failed;
  info.ReadFailed = false;  // the file now holds what the tab shows
  return SaveResult::Saved;
}

bool PlaylistCollection::ListExists(std::string_view name) const {
  platform::FileFinder finder(ListPath(name));
  return finder.Next().has_value();
}

PlaylistCollection::NameResult PlaylistCollection::Create(std::string_view name, std::string& createdPath) const {
  // The name is checked before it reaches ListExists, which hands it to a file search where * and
  // ? could match other files.
  if (!IsValidListName(name)) return NameResult::Ignored;
  if (ListExists(name)) return NameResult::Exists;
  const std::string path = ListPath(name);
  if (!WriteEmptyPlaylist(path)) return NameResult::Failed;
  createdPath = path;
  return NameResult::Done;
}

PlaylistCollection::NameResult PlaylistCollection::Rename(size_t i, std::string_view name) {
  if (i >= ListInfos.size() || IsDefaultList(i)) return NameResult::Ignored;
  M3uFileInfo& info = ListInfos[i];
  if (name == info.Name || !IsValidListName(name)) return NameResult::Ignored;
  if (ListExists(name)) return NameResult::Exists;
  const std::string path = ListPath(name);
  // The record changes only after the file has been renamed, so on failure it still points to the
  // existing file.
  if (!platform::RenameFile(info.FullPath, path)) return NameResult::Failed;
  info.Name = name;
  info.FileName = std::string(name) + std::string(kListExtension);
  info.FullPath = path;
  return NameResult::Done;
}

bool PlaylistCollection::Delete(size_t i) {
  if (i >= ListInfos.size() || IsDefaultList(i)) return false;
  platform::DeleteFile(ListInfos[i].FullPath);  // a failed delete is not reported
  // Later records move down by one, so the caller has to remove tab i as well before using an
  // index again.
  ListInfos.erase(ListInfos.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

}  // namespace decklist
