// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One add as PlayerSession::AddFiles runs it, by the road it chose, and its
// one result. Adding each file finishes before AddFiles returns; a batch or
// an import runs on (SendMusicJob, PlaylistImportJob) with progress until
// `finished`, and can be cancelled. The rows of one add are one step of the
// list's history. Threads as SendMusicJob: everything on
// the session's thread.
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "core/send/AddRequest.h"
#include "core/send/PlaylistImportJob.h"
#include "core/send/SendMusicJob.h"
#include "core/session/PlayerSession.h"
#include "infra/convert/BatchProgress.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

struct AddResult {
  AddRoute route = AddRoute::kAddEach;
  // The list the rows joined: the one given, or the import's new list;
  // nullopt when it is gone (or the import made none).
  std::optional<ListId> list;
  std::vector<int> rows;  // the rows added, in the order added
  // kAddEach: one per file, in the order given. Once a copy finds the player
  // full the later files are not tried: theirs are copy failures for ENOSPC,
  // and the prompts are not told of them.
  std::vector<AddFileResult> each;
  // kSendBatch: `batch.start.send` and `batch.sent` (a line per file);
  // kImportPlaylist: all of it (the new list's name, entries not resolved).
  ImportSummary batch;
  bool cancelled = false;

  // The road ran: each file was tried, or the batch or import started.
  bool Started() const;
};

class AddJob : public QObject {
  Q_OBJECT
 public:
  // Made and started by PlayerSession::AddFiles; `prompts` must outlive it.
  AddJob(PlayerSession& session, ListId list, std::vector<FileToAdd> files, AddPrompts& prompts, AddOptions options,
         AddRoute route);
  ~AddJob() override;

  // Runs the road: at once for adding each file; a batch or an import
  // starts and `finished` follows, once, unless it refused to start.
  void Start();
  bool Finished() const { return finished_; }
  AddRoute Route() const { return result_.route; }
  const AddResult& Result() const { return result_; }
  // Stops a running batch or import (see their Cancel); with `keepPartial`
  // false an import's new list goes. Nothing for a road that has finished.
  void Cancel(bool keepPartial = true);
  // Waits in a local event loop until finished: for the command line.
  AddResult RunToCompletion();

 signals:
  void progress(const decklist::infra::convert::BatchProgress& progress);
  void finished(const decklist::core::send::AddResult& result);

 private:
  void AddEach();
  void StartBatch();
  void StartImport();
  std::vector<std::filesystem::path> NativeFiles();
  convert::ConversionSettings Conversion() const;
  void BatchFinished(const ImportSummary& summary);
  void Conclude();

  PlayerSession& session_;
  ListId list_;
  std::vector<FileToAdd> files_;
  AddPrompts& prompts_;
  AddOptions options_;
  bool started_ = false;
  bool finished_ = false;
  AddResult result_;
  // While a batch or an import runs: the rows it appends are one step of
  // its list's history.
  std::optional<ListEdits::AppendGroup> appendGroup_;
  std::unique_ptr<SendMusicJob> send_;
  std::unique_ptr<PlaylistImportJob> import_;
};

}  // namespace decklist::core::send
