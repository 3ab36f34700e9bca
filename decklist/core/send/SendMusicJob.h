// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a batch of computer files onto the player, into one list. Files the
// player plays are copied as PlayerSession::AddFile copies them; others that
// FFmpeg decodes are converted into the Music folder on one worker thread per
// core; each converted file gets the source's tags under its temporary name
// and then its final name, as soon as its turn comes. The whole batch is refused
// when its estimated size does not fit the player's free space. The rows are
// appended in the order of the input files, as each file's turn comes; the
// list is not saved (the user saves as usual).
//
// Threads: the job lives on the session's thread (the GUI thread) and does
// all its work with the session, the list and the tag library there; only
// the conversions run on workers. Both signals are delivered on the job's
// thread. `progress` tells the conversions' progress; copies report through
// the CopyPrompts as AddFile's do, and run on the job's thread one file per
// turn of its event loop (the prompts may run their own).
//
// A removal of the player, a closing of the lists or a deletion of the list
// cancels the job. Do not destroy a job from inside its prompts; destroying
// it otherwise cancels and waits for the conversions.
#include <QObject>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/send/SendOptions.h"
#include "core/send/SendPlan.h"
#include "core/send/SendSummary.h"
#include "infra/convert/BatchProgress.h"
#include "infra/convert/ConversionBatch.h"
#include "infra/convert/ConversionResult.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

class SendMusicJob : public QObject {
  Q_OBJECT
 public:
  // `prompts` must outlive the job.
  SendMusicJob(PlayerSession& session, ListId list, std::vector<std::filesystem::path> files, CopyPrompts& prompts,
               SendOptions options = {}, QObject* parent = nullptr);
  ~SendMusicJob() override;

  // Plans the batch (asking before a conversion replaces a file) and checks
  // its size against the free space, then starts it and returns. `finished`
  // follows, once, exactly when this returns a started batch.
  SendStart Start();
  // Running conversions stop and leave nothing behind; files not reached
  // are reported cancelled. Files sent already keep their rows.
  void Cancel();
  // Start() and wait in a local event loop until the job is finished: for
  // the command line. The signals are still emitted.
  SendSummary RunToCompletion();

  bool Finished() const { return finished_; }
  const SendSummary& Summary() const { return summary_; }

 signals:
  void progress(const decklist::infra::convert::BatchProgress& progress);
  void finished(const decklist::core::send::SendSummary& summary);

 private:
  SendStart Plan();
  void StartConversions();
  void JobDone(std::size_t job, convert::ConversionResult result);
  void ConversionsDone();
  // Completes the files in input order as far as their work is done.
  void Advance();
  SentFile Complete(const PlannedFile& planned, std::size_t index);
  SentFile Copy(const PlannedFile& planned);
  SentFile List(SentFile line);
  SentFile TakeConversion(const PlannedFile& planned, const convert::ConversionResult& result);
  // Cancelled, or the list is gone.
  bool Stopped() const;

  PlayerSession& session_;
  ListId list_;
  std::vector<std::filesystem::path> files_;
  CopyPrompts& prompts_;
  SendOptions options_;

  std::vector<PlannedFile> plan_;
  std::vector<std::size_t> jobOf_;  // a planned file's conversion job
  std::vector<convert::ConversionResult> results_;  // by job
  std::vector<bool> jobDone_;                        // by job
  std::size_t next_ = 0;  // the first file not completed
  bool started_ = false;
  bool cancelled_ = false;
  bool conversionsDone_ = false;
  bool advancing_ = false;
  bool finished_ = false;
  SendSummary summary_;
  std::unique_ptr<convert::ConversionBatch> batch_;
};

}  // namespace decklist::core::send
