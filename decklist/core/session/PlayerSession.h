// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player as the program holds it, without any window: its drive, whether
// its lists are loaded, the lists themselves (each a file record and a track
// model, known by a stable id), the active list and the rule that leaving a
// list saves it, adding tracks, the player coming and going, and the
// tag-library session. Windows show what its signals tell; failures come
// back as values or as signals, never as message boxes.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/copy/TrackCopier.h"
#include "core/edits/ListEdits.h"
#include "core/player/PlayerWriterLock.h"
#include "core/playlists/PlaylistCollection.h"
#include "core/send/AddRequest.h"
#include "core/tags/TagLibrarySession.h"
#include "core/tracks/TrackModel.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace send {
class AddJob;
}

class ShellWatch;

using ListId = int;  // never reused within one session

enum class AddFileStatus {
  kAdded,
  kRefused,     // not a music file, already listed, or no player
  kCopyFailed,  // see the copy result
  kListGone,    // the list or the player went away meanwhile
};

struct AddFileResult {
  AddFileStatus status = AddFileStatus::kRefused;
  CopyToPlayerResult copy;  // for a file copied onto the player
  int row = -1;             // the new row for kAdded
  // A computer file copied under a name in Music that is not its own
  // (PlayerCopyTargetOf: its own has characters the player cannot hold).
  bool renamed = false;
  bool Added() const { return status == AddFileStatus::kAdded; }
};

class PlayerSession : public QObject {
  Q_OBJECT
 public:
  // `probe` finds the player's drive ("X:" or empty); by default the device probe.
  using DriveProbe = std::function<std::string()>;
  explicit PlayerSession(DriveProbe probe = {}, QObject* parent = nullptr);
  ~PlayerSession() override;

  // Start-up: finds the player and loads its lists. False without a player.
  bool Start();
  // Loads the player's lists when they are not loaded (the window shows
  // after the player arrived). False without a player.
  bool EnsureListsLoaded();
  // While its lists are loaded, the session holds the lock on the player
  // that keeps other writers (deckctl, Decklist of other users) off; for
  // the program, which keeps lists open. Set before Start.
  void KeepWritersOff() { keepWritersOff_ = true; }
  const std::string& PlayerDrive() const { return files_.PlayerDrive(); }
  const AnsiPath& ListFolder() const { return files_.ListFolder(); }
  bool ListsLoaded() const { return listsLoaded_; }

  // The lists, in tab order.
  int ListCount() const { return static_cast<int>(lists_.size()); }
  ListId IdAt(int index) const;
  int IndexOf(ListId id) const;  // -1 for a list that is gone
  const M3uFileInfo* Info(ListId id) const;
  TrackModel* Model(ListId id) const;
  // The entries the list's file names without a row (not music the list
  // holds, or twice), until the list is next written; empty for a list
  // that is gone.
  const std::vector<AnsiPath>& NamedWithoutRow(ListId id) const;
  std::optional<ListId> ActiveList() const { return active_; }
  // The list files found at loading whose names have no GBK form, by their
  // paths in the file system: they get no tab, and what they name counts as
  // listed wherever the lists are read.
  const std::vector<std::string>& NamelessListFiles() const { return namelessLists_; }

  // Makes `id` the active list; the list left is saved first.
  void Activate(ListId id);
  // Writes a list's rows into its file; a failure is also signalled.
  PlaylistSaveResult SaveList(ListId id);
  void SaveActiveList();

  // The tab menu's commands. A new list becomes the last and active one
  // (the list left is saved); a deleted list's successor becomes active
  // without saving anything.
  PlaylistCollection::NameResult CreateList(std::string_view name);
  // A new list as CreateList makes it, whose file only its first save
  // writes: a job that fills it (an import) leaves no empty list behind when
  // it is killed. A name an open list has, in any ASCII case, is taken.
  PlaylistCollection::NameResult CreateUnwrittenList(std::string_view name);
  PlaylistCollection::NameResult RenameList(ListId id, std::string_view name);
  bool DeleteList(ListId id);
  // The player went away: every list is dropped unsaved.
  void CloseAllLists();

  // The one road for every add (a drop, the add-music dialog, the
  // add-to-list dialog, music in no list, rows of another list, an import,
  // deckctl): chooses once by the files and `options.origin` whether they
  // are imported as a new list, sent as one batch (copies and conversions)
  // or added each in turn, runs it, and reports one result. Adding each
  // finishes before this returns (its rows one step of the list's history);
  // a batch or an import runs on, and the job tells its progress and
  // finish. Every question goes to `prompts`, which must outlive the job.
  std::unique_ptr<send::AddJob> AddFiles(ListId id, std::vector<send::FileToAdd> files, send::AddPrompts& prompts,
                                         send::AddOptions options = {});

  // The road's steps below are for AddFiles and its jobs; doors call AddFiles.
  // What a "no" to replacing a file already on the player leads to.
  enum class DeclinedReplace {
    kListPlayerFile,  // the file already on the player gets the row
    kAddNothing,
  };
  // Adds a track to a list: only music files not listed yet. A file on the
  // player is listed as it is; one from elsewhere is first copied into the
  // player's Music folder under the name the player holds for it
  // (PlayerCopyTargetOf), read by its native path.
  AddFileResult AddFile(ListId id, const AnsiPath& path, CopyPrompts& prompts,
                        DeclinedReplace declined = DeclinedReplace::kListPlayerFile);
  // The same for a local file named by its native path (a drop, the
  // add-music dialog), which needs no GBK form unless it is on the player.
  AddFileResult AddLocalFile(ListId id, const std::filesystem::path& native, CopyPrompts& prompts,
                             DeclinedReplace declined = DeclinedReplace::kListPlayerFile);
  // Copies the computer file `source` to `playerPath` ("X:\Music\...", a
  // name PlayerCopyTargetOf gave or a free one after it) and lists it there.
  AddFileResult CopyAndAddFile(ListId id, const std::filesystem::path& source, const AnsiPath& playerPath,
                               CopyPrompts& prompts, DeclinedReplace declined);

  // Appends a row for a track on the player, numbered next and read from
  // its tags, unless the list holds that path already: the one way rows join
  // a list. The new row, or -1 (a listed path, or no such list).
  int ListTrack(ListId id, const AnsiPath& playerPath);
  // Shows saved tags in the row that shows the file: `preferredRow` when it
  // does (the row the user chose), else the first row with that path (rows
  // may have moved meanwhile). False when no row shows it.
  bool ShowSavedTags(ListId id, int preferredRow, const AnsiPath& path, const std::string& title,
                     const std::string& album, const std::string& artist);

  // The change watch over the player's drive; it runs once started.
  ShellWatch& Watch() { return *shellWatch_; }
  // Follows devices as they come and go (DeviceChanged) from now on.
  void WatchDevices();

  // A device arrived or left (kDbtDeviceArrival, kDbtDeviceRemoveComplete).
  // A removal while a copy runs cancels the copy and takes effect once the
  // copy has unwound.
  void DeviceChanged(unsigned eventCode);

  const TagLibrarySession& Tags() const { return tags_; }
  // The edits of the lists, with their undo.
  ListEdits& Edits() { return *edits_; }

 signals:
  void listOpened(int id);
  void listRenamed(int id);
  void listDeleted(int id);
  void listsClosed();  // the player went away: every list is gone
  void activeListChanged(int id);
  // A list could not be written; `result` says why (kOutsidePlayer: its
  // file is a link that leads off the player).
  void listSaveFailed(int id, const QString& name, const decklist::core::PlaylistSaveResult& result);
  // A list's file is beyond the bounds of a playlist: it shows empty and is
  // never written.
  void listRefused(int id, const QString& name);
  // Loading found another writer holding the player's lock: saves over its
  // changes are refused, but the lists are not kept from it.
  void playerWriterBusy();
  // Loading found list files whose names have no GBK form (NamelessListFiles).
  void namelessListsFound();
  void playerConnected();
  void playerRemoved();
  void devicesChanged();

 private:
  struct PlayerList {
    ListId id;
    M3uFileInfo info;
    std::unique_ptr<TrackModel> model;
    std::vector<AnsiPath> namedWithoutRow;
  };

  void LoadAllLists();
  ListId OpenList(const AnsiPath& fullPath);
  ListId AddList(M3uFileInfo info, std::vector<TrackRow> rows, std::vector<AnsiPath> namedWithoutRow = {});
  PlayerList* Find(ListId id);
  const PlayerList* Find(ListId id) const;
  void ApplyRemoval();
  // The list's model when a row for `playerPath` may be added; otherwise
  // null, with `result` saying why.
  TrackModel* AdmitTrack(ListId id, const AnsiPath& playerPath, AddFileResult& result);
  // `result` with the row ListTrack gave the track, if it did.
  AddFileResult AppendTrack(ListId id, const AnsiPath& playerPath, AddFileResult result);
  // True, and the removal under way, when the player's root went away.
  bool PlayerGone();

  DriveProbe probe_;
  TagLibrarySession tags_;
  PlaylistCollection files_;
  std::vector<PlayerList> lists_;
  std::vector<std::string> namelessLists_;
  bool keepWritersOff_ = false;
  std::optional<PlayerWriterLock> writerLock_;  // while the lists are loaded
  std::optional<ListId> active_;
  ListId nextId_ = 1;
  bool listsLoaded_ = false;
  int copiesRunning_ = 0;
  bool removalPending_ = false;
  bool watchingDevices_ = false;
  std::unique_ptr<ListEdits> edits_;  // it watches the lists above
  // Last, so that it stops before the lists it follows go.
  std::unique_ptr<ShellWatch> shellWatch_;
};

}  // namespace decklist::core
