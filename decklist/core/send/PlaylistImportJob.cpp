// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/PlaylistImportJob.h"

#include <variant>

#include "core/playlists/ListName.h"
#include "core/send/WaitForSignal.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Turns a desktop playlist into a new player list by reading it, creating the list and handing the
// resolved paths to a SendMusicJob. Start does this in order and returns once the sending has
// started or was refused; the send job's `finished` signal then leads to SendFinished, which keeps
// or deletes the list and emits this job's own `finished`. `summary_` gathers the outcome along
// the way, and Cancel only leaves flags that the other steps look at, besides passing the cancel
// on to a send job that exists.
PlaylistImportJob::PlaylistImportJob(PlayerSession& session, std::filesystem::path playlist, CopyPrompts& prompts,
                                     convert::ConversionSettings conversion, QObject* parent)
    : QObject(parent),
      session_(session),
      playlist_(std::move(playlist)),
      prompts_(prompts),
      conversion_(std::move(conversion)) {}

PlaylistImportJob::~PlaylistImportJob() = default;

// Records the refusal in `summary_` as well as returning it, so RunToCompletion reports the same
// reason. Details such as `read` or `send` must be set before, since a copy is returned.
ImportStart PlaylistImportJob::Refused(ImportStartStatus status) {
  summary_.start.status = status;
  return summary_.start;
}

ImportStart PlaylistImportJob::Start() {
  // Answered without touching `summary_`, which belongs to the first run.
  if (started_) return {ImportStartStatus::kAlreadyStarted, {}, {}};
  started_ = true;
  if (cancelled_) return Refused(ImportStartStatus::kCancelled);
  if (session_.PlayerDrive().empty() || !session_.ListsLoaded()) return Refused(ImportStartStatus::kNoPlayer);

  // Read before the list is created, so an unreadable playlist leaves nothing to undo on the
  // player.
  desktop::DesktopPlaylistResult read = desktop::ReadDesktopPlaylist(playlist_);
  if (const auto* failure = std::get_if<desktop::ReadFailure>(&read)) {
    summary_.start.read = *failure;
    return Refused(ImportStartStatus::kUnreadable);
  }
  desktop::DesktopPlaylist& playlist = std::get<desktop::DesktopPlaylist>(read);
  const auto list = CreateList(playlist);
  if (const auto* status = std::get_if<ImportStartStatus>(&list)) return Refused(*status);
  const NewList& created = std::get<NewList>(list);
  summary_.listName = created.name;
  summary_.list = created.id;
  summary_.unresolved = std::move(playlist.unresolved);

  std::vector<std::filesystem::path> tracks;
  tracks.reserve(playlist.entries.size());
  for (desktop::PlaylistEntry& entry : playlist.entries) tracks.push_back(std::move(entry.path));
  SendOptions options{conversion_, /*reuseSameFile=*/true};
  send_ = std::make_unique<SendMusicJob>(session_, created.id, std::move(tracks), prompts_, std::move(options));
  // Connected before Start, so a signal emitted while the send job is starting is not missed.
  connect(send_.get(), &SendMusicJob::progress, this, &PlaylistImportJob::progress);
  connect(send_.get(), &SendMusicJob::finished, this, &PlaylistImportJob::SendFinished);
  summary_.start.send = send_->Start();
  if (summary_.start.send.Started()) return summary_.start;
  // Nothing was sent: the new list goes again.
  if (session_.Model(created.id) != nullptr) session_.DeleteList(created.id);
  summary_.list.reset();
  return Refused(ImportStartStatus::kSendRefused);
}

// Gives the created list or the reason there is none. A name set beforehand must be valid and
// free; a name from the playlist or the prompt gets a number when taken, so "Mix" becomes "Mix
// (2)".
std::variant<NewList, ImportStartStatus> PlaylistImportJob::CreateList(const desktop::DesktopPlaylist& playlist) {
  NewList created;
  if (listName_) {
    if (!IsValidListName(*listName_)) return ImportStartStatus::kNoListName;
    created = CreateNamedList(session_, *listName_);
  } else {
    ImportName name = ImportListName(playlist.name, playlist_);
    // The user is asked only when characters had to be replaced; without a prompt the replaced
    // name is used as it is.
    if (!name.asWritten && namePrompt_ != nullptr) {
      std::optional<std::string> answer = namePrompt_->AskListName(name.nameAnsi);
      // The question may have let the player go.
      if (!answer || cancelled_) return ImportStartStatus::kCancelled;
      if (session_.PlayerDrive().empty() || !session_.ListsLoaded()) return ImportStartStatus::kNoPlayer;
      if (!IsValidListName(*answer)) return ImportStartStatus::kNoListName;
      name.nameAnsi = std::move(*answer);
    }
    created = CreateNumberedList(session_, name.nameAnsi);
  }
  switch (created.status) {
    case NewListStatus::kCreated:
      return created;
    case NewListStatus::kNameTaken:
      return ImportStartStatus::kNameTaken;
    case NewListStatus::kNoFreeName:
    case NewListStatus::kFailed:
      break;
  }
  return ImportStartStatus::kCreateFailed;
}

// Before the send job exists this only sets the flags: Start checks `cancelled_` at its beginning
// and CreateList after the prompt. `keepPartial` takes effect in SendFinished.
void PlaylistImportJob::Cancel(bool keepPartial) {
  cancelled_ = true;
  keepPartial_ = keepPartial;
  if (send_) send_->Cancel();
}

void PlaylistImportJob::SendFinished(const SendSummary& sent) {
  summary_.sent = sent;
  summary_.cancelled = sent.cancelled;
  if (summary_.list && session_.Model(*summary_.list) == nullptr) summary_.list.reset();  // the player went away
  // A cancelled import goes unless its part is kept; one whose sends failed
  // without putting a track in the new list leaves no empty list behind.
  const bool failedEmpty = summary_.list && !summary_.cancelled && sent.Count(SendOutcome::kFailed) > 0 &&
                           session_.Model(*summary_.list)->RowCount() == 0;
  if (summary_.list && ((summary_.cancelled && !keepPartial_) || failedEmpty)) {
    session_.DeleteList(*summary_.list);
    summary_.list.reset();
  }
  // The new list's file appears with its rows (a failure is signalled).
  if (summary_.list) session_.SaveList(*summary_.list);
  // Set before the signal, so whoever handles it already sees the job as done.
  finished_ = true;
  emit finished(summary_);
}

ImportSummary PlaylistImportJob::RunToCompletion() {
  if (!started_) Start();
  // Waits only if the import started and has not ended: a refused start would give no signal to
  // wait for, and one already emitted would not come again.
  if (summary_.start.Started() && !finished_) WaitForSignal(this, &PlaylistImportJob::finished);
  return summary_;
}

}  // namespace decklist::core::send
