// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/PlayerSession.h"

#include <QTimer>
#include <cerrno>

#include "core/copy/PlayerFileName.h"
#include "core/copy/StoppablePrompts.h"
#include "core/playlists/PlayerDrive.h"
#include "core/shellwatch/ShellWatch.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/tracks/IsMusicFile.h"
#include "core/tracks/TrackReader.h"
#include "infra/device/DeviceWatcher.h"
#include "platform/AnsiFile.h"
#include "platform/AnsiPathParts.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Keeps the playlists of one player drive open in memory and follows the drive as it comes and
// goes. Start probes for the drive and loads its lists; after that a list is addressed by its id,
// because positions shift when one is deleted. A track is added by way of AdmitTrack, a copy if
// the file lies elsewhere, and AppendTrack. A removal closes the lists without saving, but it
// waits while copies run: removalPending_ makes them stop, and the last one to finish applies it.
PlayerSession::PlayerSession(DriveProbe probe, QObject* parent)
    : QObject(parent),
      probe_(probe ? std::move(probe) : DriveProbe(FindPlayerDrive)),
      edits_(std::make_unique<ListEdits>(*this)),
      shellWatch_(std::make_unique<ShellWatch>(*this)) {}

PlayerSession::~PlayerSession() = default;

void PlayerSession::WatchDevices() {
  // A second watcher would run DeviceChanged twice for one event.
  if (watchingDevices_) return;
  watchingDevices_ = true;
  auto* watcher = new DeviceWatcher(this);
  connect(watcher, &DeviceWatcher::deviceChange, this, [this](unsigned code) { DeviceChanged(code); });
}

// Expects no open lists, since loading appends to lists_ without clearing it. Returns false when
// the probe finds no player.
bool PlayerSession::Start() {
  files_.SetPlayerDrive(probe_());
  listsLoaded_ = false;
  return EnsureListsLoaded();
}

// True means the lists are loaded, whether by this call or an earlier one, so it may be called
// repeatedly.
bool PlayerSession::EnsureListsLoaded() {
  if (PlayerDrive().empty()) return false;
  if (listsLoaded_) return true;
  files_.SetPlayerDrive(PlayerDrive());  // the playlist folder of the player found on arrival
  if (keepWritersOff_) {
    // The lock is taken before the lists are read. A busy lock is only announced; loading goes on
    // all the same.
    writerLock_.emplace(PlayerDrive());
    if (writerLock_->state() == PlayerWriterLock::State::kBusy) emit playerWriterBusy();
  }
  LoadAllLists();
  listsLoaded_ = true;
  return true;
}

void PlayerSession::LoadAllLists() {
  for (const AnsiPath& path : files_.PlaylistPaths()) OpenList(path);
  namelessLists_ = files_.ListFilesWithoutAnsiName();
  if (!namelessLists_.empty()) emit namelessListsFound();
  if (lists_.empty()) return;
  active_ = lists_.front().id;  // the default list is the first and active one
  emit activeListChanged(*active_);
}

ListId PlayerSession::OpenList(const AnsiPath& fullPath) {
  PlaylistCollection::OpenedList opened = files_.Open(fullPath);
  ListEntries entries = SplitListEntries(std::move(opened.trackPaths));
  std::vector<TrackRow> rows;
  rows.reserve(entries.rows.size());
  // Every track lies on the player's drive: its root is looked at once for
  // the list, not again for each track's look-ups.
  const platform::DriveRootBatch rootsOnce;
  // The row is built before push_back grows the vector, so numbers start at 1: with two rows
  // already read, the next gets 2 + 1 = 3.
  for (const AnsiPath& path : entries.rows) rows.push_back(ReadTrackRow(tags_, static_cast<int>(rows.size()) + 1, path));
  return AddList(std::move(opened.info), std::move(rows), std::move(entries.withoutRow));
}

// The list is in lists_ before listOpened goes out, so a slot can already look it up by its id.
// The refused flag and the name are read first because info is moved into the list.
ListId PlayerSession::AddList(M3uFileInfo info, std::vector<TrackRow> rows, std::vector<AnsiPath> namedWithoutRow) {
  auto model = std::make_unique<TrackModel>();
  model->AppendRows(std::move(rows));
  const ListId id = nextId_++;
  const bool refused = info.Refused;
  const QString name = FromAnsi(info.Name);
  lists_.push_back(PlayerList{id, std::move(info), std::move(model), std::move(namedWithoutRow)});
  emit listOpened(id);
  if (refused) emit listRefused(id, name);
  return id;
}

ListId PlayerSession::IdAt(int index) const {
  return index >= 0 && index < ListCount() ? lists_[static_cast<size_t>(index)].id : 0;
}

int PlayerSession::IndexOf(ListId id) const {
  for (size_t i = 0; i < lists_.size(); ++i)
    if (lists_[i].id == id) return static_cast<int>(i);
  return -1;
}

// The pointer holds only until lists_ gains or loses an element; look the list up again after
// anything that may open, delete or close one.
PlayerSession::PlayerList* PlayerSession::Find(ListId id) {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &lists_[static_cast<size_t>(index)];
}

const PlayerSession::PlayerList* PlayerSession::Find(ListId id) const {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &lists_[static_cast<size_t>(index)];
}

const M3uFileInfo* PlayerSession::Info(ListId id) const {
  const PlayerList* list = Find(id);
  return list ? &list->info : nullptr;
}

TrackModel* PlayerSession::Model(ListId id) const {
  const PlayerList* list = Find(id);
  return list ? list->model.get() : nullptr;
}

// An unknown id yields a shared static empty vector, so the returned reference stays valid.
const std::vector<AnsiPath>& PlayerSession::NamedWithoutRow(ListId id) const {
  static const std::vector<AnsiPath> kNone;
  const PlayerList* list = Find(id);
  return list ? list->namedWithoutRow : kNone;
}

// The list being left is saved before active_ changes, and a failed save is signalled but does not
// stop the switch. An unknown id or the already active one changes nothing.
void PlayerSession::Activate(ListId id) {
  if (Find(id) == nullptr || active_ == id) return;
  if (active_ && Find(*active_)) SaveList(*active_);  // leaving a list saves it
  active_ = id;
  emit activeListChanged(id);
}

// Without a known drive there is nothing to lose, so the answer is false. Calls that find the root
// missing each queue an event; once the first has closed the lists and stored the new probe
// result, a later one normally sees no difference and closes nothing.
bool PlayerSession::PlayerGone() {
  const std::string& drive = PlayerDrive();
  if (drive.empty() || platform::DriveTable::Instance().StatusOf(drive[0]) == platform::DriveStatus::Present)
    return false;
  // The root went away without a device event (a folder deleted, a mount
  // the table does not report): it counts as a removal, made once the
  // current command has unwound.
  QTimer::singleShot(0, this, [this] { DeviceChanged(kDbtDeviceRemoveComplete); });
  return true;
}

// An unknown id fails with ENOENT and emits no signal. A vanished player fails with ENODEV without
// a write being tried, and that failure is signalled like one from the write itself.
PlaylistSaveResult PlayerSession::SaveList(ListId id) {
  PlayerList* list = Find(id);
  if (list == nullptr) return FailedSave(ENOENT);
  const PlaylistSaveResult result = PlayerGone() ? FailedSave(ENODEV) : files_.Save(list->info, list->model->Paths());
  if (result.status == PlaylistSaveStatus::kSaved) list->namedWithoutRow.clear();  // the file holds the rows alone
  if (result.Failed()) emit listSaveFailed(id, FromAnsi(list->info.Name), result);
  return result;
}

void PlayerSession::SaveActiveList() {
  if (active_) SaveList(*active_);
}

PlaylistCollection::NameResult PlayerSession::CreateList(std::string_view name) {
  AnsiPath createdPath;
  const auto result = files_.Create(name, createdPath);
  // Activating the new list also saves the one that was active until now.
  if (result == PlaylistCollection::NameResult::Done) Activate(OpenList(createdPath));
  return result;
}

PlaylistCollection::NameResult PlayerSession::CreateUnwrittenList(std::string_view name) {
  // A list made here may have no file yet, so the name is compared with the open lists in memory;
  // "Mix" clashes with "MIX".
  for (const PlayerList& list : lists_)
    if (EqualsIgnoreAsciiCase(list.info.Name, name)) return PlaylistCollection::NameResult::Exists;
  AnsiPath path;
  const auto result = files_.Reserve(name, path);
  if (result == PlaylistCollection::NameResult::Done) Activate(AddList(MakeFileInfo(path), {}));
  return result;
}

PlaylistCollection::NameResult PlayerSession::RenameList(ListId id, std::string_view name) {
  PlayerList* list = Find(id);
  if (list == nullptr) return PlaylistCollection::NameResult::Ignored;
  const auto result = files_.Rename(list->info, name);
  if (result == PlaylistCollection::NameResult::Done) emit listRenamed(id);
  return result;
}

bool PlayerSession::DeleteList(ListId id) {
  const int index = IndexOf(id);
  // The file goes first: if it cannot be deleted, the list stays open and unchanged.
  if (index < 0 || !files_.Delete(lists_[static_cast<size_t>(index)].info)) return false;
  // The model goes after the views over it have been told.
  std::unique_ptr<TrackModel> model = std::move(lists_[static_cast<size_t>(index)].model);
  lists_.erase(lists_.begin() + index);
  const bool wasActive = active_ == id;
  // The list that slid into the gap becomes active, else the first. Of A, B, C, deleting B (index
  // 1 of 2 left) activates C; deleting C (index 2, not below 2) activates A.
  if (wasActive) active_ = lists_.empty() ? std::nullopt : std::optional<ListId>(IdAt(index < ListCount() ? index : 0));
  emit listDeleted(id);
  if (wasActive && active_) emit activeListChanged(*active_);  // nothing is saved
  return true;
}

void PlayerSession::CloseAllLists() {
  // The models stay alive in this local until listsClosed has been delivered, while look-ups by id
  // already find nothing.
  std::vector<PlayerList> closing = std::move(lists_);
  lists_.clear();
  namelessLists_.clear();
  writerLock_.reset();
  active_.reset();
  emit listsClosed();  // unsaved changes go with the player
}

// Decides whether a track may join the list, before anything is copied. Null means no, with the
// reason in result; on success result is left untouched. A path already listed is refused.
TrackModel* PlayerSession::AdmitTrack(ListId id, const AnsiPath& playerPath, AddFileResult& result) {
  TrackModel* model = Model(id);
  if (model == nullptr) {
    result.status = AddFileStatus::kListGone;
    return nullptr;
  }
  const std::string& drive = PlayerDrive();
  if (drive.empty() || !IsMusicFile(playerPath) || model->HasFile(playerPath)) {
    result.status = AddFileStatus::kRefused;
    return nullptr;
  }
  if (PlayerGone()) {
    result.status = AddFileStatus::kCopyFailed;
    result.copy = {CopyStatus::kFailed, ENODEV, CopySide::kDestination};
    return nullptr;
  }
  return model;
}

AddFileResult PlayerSession::AppendTrack(ListId id, const AnsiPath& playerPath, AddFileResult result) {
  result.row = ListTrack(id, playerPath);
  // ListTrack can still turn the track down with -1; the status then stays as it was passed in.
  if (result.row >= 0) result.status = AddFileStatus::kAdded;
  return result;
}

// A path on the player's drive is listed where it lies; others go to AddLocalFile to be copied. A
// path with no native form keeps the result's default status unless the list itself is gone.
AddFileResult PlayerSession::AddFile(ListId id, const AnsiPath& path, CopyPrompts& prompts,
                                     DeclinedReplace declined) {
  if (!path.OnDrive(PlayerDrive())) {
    const std::optional<std::filesystem::path> native = path.ToNative();
    if (!native || native->empty()) {
      AddFileResult refused;
      if (Model(id) == nullptr) refused.status = AddFileStatus::kListGone;
      return refused;
    }
    return AddLocalFile(id, *native, prompts, declined);
  }
  AddFileResult result;
  return AdmitTrack(id, path, result) == nullptr ? result : AppendTrack(id, path, result);
}

AddFileResult PlayerSession::AddLocalFile(ListId id, const std::filesystem::path& native, CopyPrompts& prompts,
                                          DeclinedReplace declined) {
  const std::string& drive = PlayerDrive();
  const std::optional<AnsiPath> ansi = AnsiPath::FromNative(native);
  // AddFile and this method call each other, but it ends here: a path that passes OnDrive takes
  // AddFile's branch without a copy.
  if (ansi && ansi->OnDrive(drive)) return AddFile(id, *ansi, prompts, declined);
  AddFileResult result;
  if (!ansi && LiesOnDrive(native, drive)) {
    // A file on the player is listed by its own path, which must be GBK.
    if (Model(id) == nullptr) result.status = AddFileStatus::kListGone;
    return result;
  }
  const PlayerCopyTarget target = PlayerCopyTargetOf(drive, native);
  result = CopyAndAddFile(id, native, target.path, prompts, declined);
  // Set after the call, whose returned result replaces the whole struct.
  result.renamed = target.renamed;
  return result;
}

AddFileResult PlayerSession::CopyAndAddFile(ListId id, const std::filesystem::path& source,
                                            const AnsiPath& playerPath, CopyPrompts& prompts,
                                            DeclinedReplace declined) {
  AddFileResult result;
  if (AdmitTrack(id, playerPath, result) == nullptr) return result;
  // A removal of the player cancels the copy: it stops at its next step,
  // and a question answered after the removal counts as declined.
  StoppablePrompts guarded(prompts, [this] { return !removalPending_; });
  // A count rather than a flag, since copies can overlap: with two running, the first to end
  // leaves 1 and the removal waits; the second reaches 0 and applies it.
  ++copiesRunning_;
  result.copy = CopyToPlayer(source, playerPath, guarded);
  --copiesRunning_;
  if (removalPending_ && copiesRunning_ == 0) ApplyRemoval();
  // Looked up afresh, because the list may have been deleted or closed during the copy, or by the
  // removal just applied.
  TrackModel* model = Model(id);
  if (model == nullptr) {
    result.status = AddFileStatus::kListGone;
    return result;
  }
  // "No" to replacing leaves the player's own file in place, and that file
  // is what the row names. Declining to create Music leaves no file there.
  const bool keptPlayerFile = result.copy.status == CopyStatus::kDeclined &&
                              declined == DeclinedReplace::kListPlayerFile && platform::FileExists(playerPath.Bytes());
  if (!result.copy.Copied() && !keptPlayerFile) {
    result.status = AddFileStatus::kCopyFailed;
    return result;
  }
  return AppendTrack(id, playerPath, result);
}

// Checks for a duplicate again, as the same file may have been listed while a copy ran. Returns
// the index of the new last row, so 4 when the list now has five, or -1 if nothing was added.
int PlayerSession::ListTrack(ListId id, const AnsiPath& playerPath) {
  TrackModel* model = Model(id);
  if (model == nullptr || model->HasFile(playerPath)) return -1;
  model->AppendRow(ReadTrackRow(tags_, model->NextNumber(), playerPath));
  return model->RowCount() - 1;
}

bool PlayerSession::ShowSavedTags(ListId id, int preferredRow, const AnsiPath& path, const std::string& title,
                                  const std::string& album, const std::string& artist) {
  TrackModel* model = Model(id);
  if (model == nullptr) return false;
  int row = preferredRow;
  // preferredRow is only a hint, since rows may have moved since the caller noted it. If it no
  // longer holds this path, the first row that does is used.
  if (row < 0 || row >= model->RowCount() || model->Row(row).path != path) {
    const std::vector<int> rows = model->RowsWithPath(path);
    if (rows.empty()) return false;
    row = rows.front();
  }
  model->SetTags(row, title, album, artist);
  return true;
}

void PlayerSession::DeviceChanged(unsigned eventCode) {
  if (eventCode == kDbtDeviceArrival) {
    // The lists are loaded when the user next shows the window.
    files_.SetPlayerDrive(probe_());
    if (!PlayerDrive().empty()) emit playerConnected();
  } else if (eventCode == kDbtDeviceRemoveComplete) {
    // Another device may be the one removed. With the player on E and a stick pulled from F, the
    // probe still answers E and the lists stay open.
    if (probe_() != PlayerDrive()) {
      if (copiesRunning_ > 0) {
        removalPending_ = true;  // the copy stops first; the lists go once it has unwound
        return;
      }
      CloseAllLists();
      listsLoaded_ = false;
      emit playerRemoved();
    }
    // Probes again, so that a different player still attached is taken up at once.
    files_.SetPlayerDrive(probe_());
    if (!PlayerDrive().empty()) emit playerConnected();
  } else {
    // Other event codes leave without devicesChanged.
    return;
  }
  emit devicesChanged();
}

// The flag is cleared first so that later copies are not stopped. DeviceChanged then probes anew,
// so a player already back on the same drive keeps its lists.
void PlayerSession::ApplyRemoval() {
  removalPending_ = false;
  DeviceChanged(kDbtDeviceRemoveComplete);
}

}  // namespace decklist::core
