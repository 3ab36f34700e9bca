// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the shell watch does to the player's lists, without a window: a
// rename gives every row holding the old path the new one, a deletion
// removes every row holding the path, and a new music file that no list
// holds yet is to be offered for a list. Lists that changed are written once
// the reports at hand are handled; an observer then learns what happened.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session/PlayerSession.h"
#include "core/text/AnsiPath.h"
#include "infra/shellnotify/ShellReport.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// A rename the lists could not follow: the file's new name has no form the
// player's playlists can hold, so its rows keep the old path.
struct UnfollowedRename {
  AnsiPath oldPath;
  std::string newShownPath;  // UTF-8: "T:\Music\moon🎵.ogg" on the drive, else the native path
};

class ShellChangeHandler {
 public:
  explicit ShellChangeHandler(PlayerSession& session) : session_(session) {}

  struct TrackRowRef {
    ListId list = 0;
    int row = -1;
  };
  // The first row, over all lists in tab order, whose path equals `path`
  // exactly (letter case included).
  std::optional<TrackRowRef> FindTrackRow(const AnsiPath& path) const;

  struct Outcome {
    std::optional<AnsiPath> offer;  // a new music file no list holds
    bool changesLost = false;          // the watch missed some changes
    std::vector<UnfollowedRename> unfollowed;
    // Paths on the player where a file appeared (created, or the new name
    // of a rename) or from where one went (deleted, or the old name of a
    // rename), in report order.
    std::vector<AnsiPath> created;
    std::vector<AnsiPath> deleted;
  };
  // Called with every outcome, after the lists that changed were written.
  using Observer = std::function<void(const Outcome&)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // Applies the reports in order, then writes every list that changed.
  // Reports about another drive than the player's, or with codes other than
  // rename, create and delete, change nothing.
  Outcome ApplyReports(const std::vector<shellnotify::ShellReport>& reports);

  std::string PlayerDrive() const { return session_.PlayerDrive(); }
  // The lists' names in tab order (GBK).
  std::vector<std::string> ListNames() const;
  // Adds the file to the list the user picked, then writes that list
  // whether or not a row was added. The pick is list `index` named `name`
  // as the lists were when offered; lists added or deleted since move the
  // index, so the name decides, and a list that is gone gets nothing.
  AddFileResult AddToList(int index, const std::string& name, const AnsiPath& path, CopyPrompts& prompts);

 private:
  bool RenameRows(const AnsiPath& oldPath, const AnsiPath& newPath, std::vector<ListId>& changed);
  bool DeleteRows(const AnsiPath& path, std::vector<ListId>& changed);
  bool Listed(const AnsiPath& path) const;

  PlayerSession& session_;
  Observer observer_;
};

}  // namespace decklist::core
