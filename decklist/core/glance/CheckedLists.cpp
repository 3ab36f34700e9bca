// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/CheckedLists.h"

#include <utility>

#include "core/playlists/PlaylistCollection.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Builds the lists the player check works on, from the session's models or from the playlist
// files, and then fills in what unreadable files still name. ListsOfSession and ListsOfFiles both
// finish by calling AddNamelessLists and mark what they could not read as unread. SkimUnreadLists
// has to come after them: it turns each such mark into extra names or into namesUnknown.
void AddNamelessLists(std::vector<check::ListRows>& lists, const std::string& drive) {
  PlaylistCollection files;
  files.SetPlayerDrive(drive);
  for (std::string& path : files.ListFilesWithoutAnsiName()) {
    check::ListRows& list = lists.emplace_back();
    list.unread = true;
    list.namelessFile = std::move(path);
  }
}

std::vector<check::ListRows> ListsOfSession(const PlayerSession& session) {
  std::vector<check::ListRows> lists;
  lists.reserve(static_cast<std::size_t>(session.ListCount()));
  for (int index = 0; index < session.ListCount(); ++index) {
    const ListId id = session.IdAt(index);
    const M3uFileInfo& info = *session.Info(id);
    check::ListRows& list = lists.emplace_back();
    list.name = info.Name;
    list.paths = session.Model(id)->Paths();
    list.alsoNamed = session.NamedWithoutRow(id);
    list.unread = info.ReadFailed;
    if (info.ReadFailed) list.unreadFile = info.FullPath;
  }
  AddNamelessLists(lists, session.PlayerDrive());
  return lists;
}

std::vector<check::ListRows> ListsOfFiles(const std::string& drive) {
  PlaylistCollection files;
  files.SetPlayerDrive(drive);
  std::vector<check::ListRows> lists;
  for (const AnsiPath& path : files.PlaylistPaths()) {
    PlaylistCollection::OpenedList opened = files.Open(path);
    check::ListRows& list = lists.emplace_back();
    list.name = std::move(opened.info.Name);
    if (opened.info.ReadFailed) {
      list.unread = true;
      list.unreadFile = path;
      // An unread list carries just its name and its path; its rows stay empty.
      continue;
    }
    // Entries that become rows are kept apart from those the file merely names, but both count as
    // listed.
    ListEntries entries = SplitListEntries(std::move(opened.trackPaths));
    list.paths = std::move(entries.rows);
    list.alsoNamed = std::move(entries.withoutRow);
  }
  AddNamelessLists(lists, drive);
  return lists;
}

void SkimUnreadLists(std::vector<check::ListRows>& lists, const std::string& drive) {
  PlaylistCollection files;
  files.SetPlayerDrive(drive);
  for (check::ListRows& list : lists) {
    if (!list.unread) continue;
    // A list file without a GBK name cannot be given as an AnsiPath, so a filled namelessFile
    // selects the skim that takes the name as it is.
    auto named = list.namelessFile.empty() ? files.SkimUnreadList(list.unreadFile)
                                           : files.SkimNamelessList(list.namelessFile);
    if (named)
      list.alsoNamed.insert(list.alsoNamed.end(), std::make_move_iterator(named->begin()),
                            std::make_move_iterator(named->end()));
    else
      list.namesUnknown = true;
    // Cleared on failure too, so a second call passes over this list; from here on namesUnknown
    // alone tells that its names are missing.
    list.unread = false;
    list.unreadFile = AnsiPath();
  }
}

}  // namespace decklist::core
