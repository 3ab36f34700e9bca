// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one live view of the player: what the latest player check found (the
// files under Music with their sizes and kinds, every list's rows, the
// lists that could not be read) kept current as the lists and the files
// change. The music-in-no-list window, the capacity bar and the missing
// marks read it.
//  - Rows added to a list take their files out of the music in no list at
//    once; rows removed, lists opened or deleted, and files that come or go
//    on the player (the shell watch) bring a new check soon.
//  - The missing marks: at load a row is marked from its file's existence
//    (ReadTrackRow); the check marks rows whose file went while nobody
//    watched; what the shell watch reports is looked at again here (a file
//    that appears under a row's path clears its mark, one that goes sets
//    it). A check running when files change is restarted, so a verdict
//    older than the change is never applied.
#include <QObject>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/glance/PlayerCheckJob.h"
#include "core/session/PlayerSession.h"
#include "core/shellwatch/ShellChangeHandler.h"
#include "core/CoreNamespace.h"

class QTimer;

namespace decklist::core {

class PlayerGlance : public QObject {
  Q_OBJECT
 public:
  explicit PlayerGlance(PlayerSession& session, QObject* parent = nullptr);

  PlayerCheckJob& Check() { return check_; }

  // Makes `handler` report every outcome to this glance (replacing the
  // observer it had) for as long as the glance lives.
  void Follow(ShellChangeHandler& handler);
  // What the shell watch did, as ShellChangeHandler::ApplyReports returned it.
  void ApplyShellOutcome(const ShellChangeHandler::Outcome& outcome);

  // A check once the current burst of changes is over.
  void RequestCheckSoon();

  // The latest check's outcome; nullopt before the first and once the
  // player is gone.
  const std::optional<check::CheckOutcome>& Latest() const { return latest_; }
  // The music files in no list: the latest check's, less those a list
  // names now.
  std::vector<check::UnlistedFile> UnlistedNow() const;
  // Those of `paths` (native) that a list names now.
  std::vector<std::filesystem::path> ListedNow(std::span<const std::filesystem::path> paths) const;

 signals:
  // A check finished (or the player went): Latest() changed.
  void checked();
  // Rows came into a list: some music may be in a list now.
  void rowsAdded();
  // Files came or went on the player, or the watch missed changes: what the
  // last check found (music no list names, the capacity) may be out of date.
  void playerFilesChanged();

 private:
  void Watch(ListId id);

  PlayerSession& session_;
  PlayerCheckJob check_;
  QTimer* checkSoon_;
  bool rowsAddedPending_ = false;
  std::optional<check::CheckOutcome> latest_;
};

}  // namespace decklist::core
