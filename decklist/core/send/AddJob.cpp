// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/AddJob.h"

#include <cerrno>

#include "core/send/ConversionChoice.h"
#include "core/send/WaitForSignal.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Adding each file counts as started even if no file joined the list; the single results tell
// that. For a batch the send's own start decides, for an import the whole start, which also covers
// reading the playlist.
bool AddResult::Started() const {
  switch (route) {
    case AddRoute::kAddEach:
      return true;
    case AddRoute::kSendBatch:
      return batch.start.send.Started();
    case AddRoute::kImportPlaylist:
      return batch.start.Started();
  }
  return false;
}

AddJob::AddJob(PlayerSession& session, ListId list, std::vector<FileToAdd> files, AddPrompts& prompts,
               AddOptions options, AddRoute route)
    : session_(session), list_(list), files_(std::move(files)), prompts_(prompts), options_(std::move(options)) {
  result_.route = route;
}

// The batch first: its workers end before anything they post to goes away.
AddJob::~AddJob() {
  import_.reset();
  send_.reset();
  // The history group closes after both jobs are gone, so nothing they do while ending falls
  // outside it.
  appendGroup_.reset();
}

// May finish the job before it returns: adding each file, or a batch or import that refuses to
// start, ends here without the `finished` signal. A caller has to look at Finished() before it
// waits for that signal.
void AddJob::Start() {
  if (started_) return;
  started_ = true;
  switch (result_.route) {
    case AddRoute::kAddEach:
      AddEach();
      return;
    case AddRoute::kSendBatch:
      StartBatch();
      return;
    case AddRoute::kImportPlaylist:
      StartImport();
      return;
  }
}

namespace {

// Only a full destination counts. An error on the source side, or another failure of the copy,
// concerns that one file and leaves the next ones worth trying.
bool PlayerFull(const AddFileResult& added) {
  return added.status == AddFileStatus::kCopyFailed && added.copy.status == CopyStatus::kFailed &&
         added.copy.side == CopySide::kDestination && added.copy.error == ENOSPC;
}

}  // namespace

void AddJob::AddEach() {
  result_.list = list_;
  // The rows of one add are one step of the list's history.
  const ListEdits::AppendGroup oneStep(session_.Edits(), list_);
  bool full = false;
  // With three files and a player that fills up on the second, `each` gets the first file's
  // result, the second's real failure and a made-up ENOSPC failure for the third.
  for (const FileToAdd& file : files_) {
    if (full) {
      // Once the player is full the rest would fail alike, each with its own
      // message: they are not tried, and their results say why.
      AddFileResult untried;
      untried.status = AddFileStatus::kCopyFailed;
      untried.copy = {CopyStatus::kFailed, ENOSPC, CopySide::kDestination};
      result_.each.push_back(untried);
      continue;
    }
    const auto* ansi = std::get_if<AnsiPath>(&file);
    AddFileResult added = ansi ? session_.AddFile(list_, *ansi, prompts_)
                               : session_.AddLocalFile(list_, std::get<std::filesystem::path>(file), prompts_);
    prompts_.FileTried(file, added);
    if (added.Added()) result_.rows.push_back(added.row);
    // What is needed from `added` is read before it is moved into the results below.
    const bool gone = added.status == AddFileStatus::kListGone;
    full = PlayerFull(added);
    result_.each.push_back(std::move(added));
    if (gone) break;  // the player or the list went away: nothing more can join it
  }
  // No model means that the list is gone, so the result must not go on naming it.
  if (session_.Model(list_) == nullptr) result_.list.reset();
  Conclude();
}

convert::ConversionSettings AddJob::Conversion() const {
  return options_.conversion ? *options_.conversion : ConversionChoiceFromSettings();
}

std::vector<std::filesystem::path> AddJob::NativeFiles() {
  std::vector<std::filesystem::path> natives;
  natives.reserve(files_.size());
  for (const FileToAdd& file : files_) {
    // A GBK path on a drive that is gone names no file: the batch reports it.
    const auto native = NativeOf(file);
    // NativeOf gives nothing just for AnsiPath entries, which std::get relies on here; it would
    // throw for the other kind. Each file keeps its place, so the sent files match the order
    // given.
    natives.push_back(native ? *native : std::filesystem::path(std::get<AnsiPath>(file).Bytes()));
  }
  return natives;
}

void AddJob::StartBatch() {
  result_.list = list_;
  SendOptions options{Conversion(), options_.reuseSameFile};
  send_ = std::make_unique<SendMusicJob>(session_, list_, NativeFiles(), prompts_, std::move(options));
  // Both signals are connected before Start, so nothing the job sends while starting is lost.
  connect(send_.get(), &SendMusicJob::progress, this, &AddJob::progress);
  connect(send_.get(), &SendMusicJob::finished, this, [this](const SendSummary& sent) {
    // Begins with the stored batch, which already holds how the send started, and adds what was
    // sent.
    ImportSummary summary = result_.batch;
    summary.sent = sent;
    summary.cancelled = sent.cancelled;
    BatchFinished(summary);
  });
  // Opened before the send starts, so even the first row it appends belongs to the one history
  // step.
  appendGroup_.emplace(session_.Edits(), list_);
  result_.batch.start.send = send_->Start();
  if (result_.batch.start.send.Started()) return;
  result_.batch.start.status = ImportStartStatus::kSendRefused;
  result_.batch.sent.start = result_.batch.start.send;
  Conclude();
}

void AddJob::StartImport() {
  // An import takes exactly one playlist file that has a native path. No file, several files or a
  // path on a missing drive all end as unreadable with ENOENT.
  if (files_.size() != 1 || !NativeOf(files_.front())) {
    result_.batch.start.status = ImportStartStatus::kUnreadable;
    result_.batch.start.read.systemError = ENOENT;
    Conclude();
    return;
  }
  import_ = std::make_unique<PlaylistImportJob>(session_, *NativeOf(files_.front()), prompts_, Conversion());
  if (options_.listName) import_->SetListName(*options_.listName);
  import_->SetNamePrompt(&prompts_);
  connect(import_.get(), &PlaylistImportJob::progress, this, &AddJob::progress);
  connect(import_.get(), &PlaylistImportJob::finished, this, &AddJob::BatchFinished);
  const ImportStart start = import_->Start();
  if (start.Started()) {
    // The import makes its own list, so the group can't open until Start has run and the summary
    // names that list.
    if (const std::optional<ListId> list = import_->Summary().list) appendGroup_.emplace(session_.Edits(), *list);
    return;
  }
  result_.batch = import_->Summary();
  Conclude();
}

// Ends a batch or an import that ran: turns its summary into the one result, finds the added rows
// and then tells the listeners.
void AddJob::BatchFinished(const ImportSummary& summary) {
  appendGroup_.reset();
  result_.batch = summary;
  if (result_.route == AddRoute::kImportPlaylist) result_.list = summary.list;
  result_.cancelled = summary.cancelled;
  if (result_.list && session_.Model(*result_.list) == nullptr) result_.list.reset();
  if (const TrackModel* model = result_.list ? session_.Model(*result_.list) : nullptr) {
    for (std::size_t i = 0; i < summary.sent.files.size(); ++i) {
      if (!summary.sent.Listed(i)) continue;
      const std::vector<int> rows = model->RowsWithPath(summary.sent.files[i].playerPath);
      // A path may already have been in the list. Appended rows come last, so if rows 2 and 9 both
      // hold it, 9 is the one reported.
      if (!rows.empty()) result_.rows.push_back(rows.back());
    }
  }
  // Comes before the signal, so a slot that asks Finished() gets true.
  Conclude();
  emit finished(result_);
}

// Sends no signal itself, so roads that end inside Start stay silent.
void AddJob::Conclude() {
  appendGroup_.reset();
  finished_ = true;
}

// At most one of the two jobs exists, the one of the chosen route. `keepPartial` matters to an
// import alone.
void AddJob::Cancel(bool keepPartial) {
  if (finished_) return;
  if (send_) send_->Cancel();
  if (import_) import_->Cancel(keepPartial);
}

AddResult AddJob::RunToCompletion() {
  if (!started_) Start();
  // Checked again after Start, because a road that ended there sends no signal and waiting for it
  // would not return.
  if (!finished_) WaitForSignal(this, &AddJob::finished);
  return result_;
}

}  // namespace decklist::core::send
