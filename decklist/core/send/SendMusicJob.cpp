// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/SendMusicJob.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <numeric>
#include <system_error>

#include "core/send/ConvertedTags.h"
#include "core/send/PlayerSpace.h"
#include "core/copy/StoppablePrompts.h"
#include "core/send/WaitForSignal.h"
#include "infra/convert/ConversionBatch.h"
#include "infra/copy/CopyJob.h"
#include "infra/convert/ConvertedFile.h"
#include "platform/AnsiPathParts.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

// Marks a planned file that has no conversion job. As the largest size_t it is never below
// results_.size(), so the bounds check in Complete rejects it before it can index anything.
constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);

// Takes the planned line over with its source and player path and replaces only outcome and
// message. A caller with a more exact failure kind sets it on the returned line.
SentFile Ended(SentFile line, SendOutcome outcome, std::string message) {
  line.outcome = outcome;
  line.message = std::move(message);
  return line;
}

// The temporary file beside `playerPath`, by the player's drive letter.
// Its name is ASCII, the same in GBK.
AnsiPath TemporaryAnsiPath(const AnsiPath& playerPath, const convert::ConvertedFile& output) {
  return playerPath.WithFileName(output.TemporaryPath().filename().string());
}

std::string JoinNotes(const std::string& first, const std::string& second) {
  // With one side empty the other comes back alone, without a stray separator; with both empty the
  // result is empty.
  if (first.empty() || second.empty()) return first + second;
  return first + "; " + second;
}

std::string ErrorText(int systemError) { return std::error_code(systemError, std::generic_category()).message(); }

// A failure on the player's side, by its errno.
SentFile WriteFailed(SentFile line, int systemError, std::string message) {
  line = Ended(std::move(line), SendOutcome::kFailed, std::move(message));
  line.failure = systemError == ENOSPC ? SendFailure::kNoSpace : SendFailure::kWriteFailed;
  line.systemError = systemError;
  return line;
}

SentFile CopyFailed(SentFile line, const CopyToPlayerResult& copy) {
  if (copy.side == CopySide::kSource) {
    // A changed source is told by a special value, not an errno, so it gets its own wording and
    // systemError stays 0 instead of passing that value on as a system error.
    const bool changed = copy.error == shell::kSourceChangedError;
    line = Ended(std::move(line), SendOutcome::kFailed,
                 changed ? "the source changed while it was copied"
                         : std::string("cannot read the source: ").append(ErrorText(copy.error)));
    line.failure = SendFailure::kSourceUnreadable;
    line.systemError = changed ? 0 : copy.error;
    return line;
  }
  if (copy.error == EXDEV) {
    // The reason reads the line's path, so it is built before the line is moved into Ended.
    std::string reason = OffPlayerReason(line.playerPath);
    line = Ended(std::move(line), SendOutcome::kFailed, std::move(reason));
    line.failure = SendFailure::kOffPlayer;
    return line;
  }
  return WriteFailed(std::move(line), copy.error,
                     std::string("cannot write on the player: ").append(ErrorText(copy.error)));
}

// A conversion that did not end in a converted file, its status as a kind.
SentFile ConversionFailed(SentFile line, const convert::ConversionResult& result) {
  // The message carries the status name in every case; the switch adds a kind only for the
  // statuses that have one, and the others keep the line's default.
  line = Ended(std::move(line), SendOutcome::kFailed,
               std::string(convert::StatusName(result.status)) + ": " + result.message);
  switch (result.status) {
    case convert::ConversionStatus::SourceUnreadable:
      line.failure = SendFailure::kSourceUnreadable;
      break;
    case convert::ConversionStatus::DiskFull:
      line.failure = SendFailure::kNoSpace;
      break;
    case convert::ConversionStatus::WriteFailed:
      line.failure = SendFailure::kWriteFailed;
      break;
    default:
      break;
  }
  return line;
}

}  // namespace

SendMusicJob::SendMusicJob(PlayerSession& session, ListId list, std::vector<std::filesystem::path> files,
                           CopyPrompts& prompts, SendOptions options, QObject* parent)
    : QObject(parent),
      session_(session),
      list_(list),
      files_(std::move(files)),
      prompts_(prompts),
      options_(std::move(options)) {
  // The three ways the target can vanish all lead to Cancel, which only raises a flag and stops
  // the batch; the files left over are still reported by Advance. Deletions of other lists are
  // ignored by comparing the id.
  connect(&session_, &PlayerSession::playerRemoved, this, &SendMusicJob::Cancel);
  connect(&session_, &PlayerSession::listsClosed, this, &SendMusicJob::Cancel);
  connect(&session_, &PlayerSession::listDeleted, this, [this](int id) {
    if (id == list_) Cancel();
  });
}

// The batch first: its workers end before anything they post to goes away.
SendMusicJob::~SendMusicJob() { batch_.reset(); }

SendStart SendMusicJob::Start() {
  if (started_) return {SendStartStatus::kAlreadyStarted, 0, 0, 0};
  // Set before planning, whose questions may run an event loop: a second Start from there is
  // refused. It stays set when the plan is refused, so a job can be started once only.
  started_ = true;
  summary_.start = Plan();
  if (!summary_.start.Started()) return summary_.start;
  StartConversions();
  // Even a batch with nothing to do finishes after Start has returned.
  QTimer::singleShot(0, this, &SendMusicJob::Advance);
  return summary_.start;
}

SendStart SendMusicJob::Plan() {
  const std::string drive = session_.PlayerDrive();
  if (drive.empty() || !session_.ListsLoaded()) return {SendStartStatus::kNoPlayer, 0, 0, 0};
  if (session_.Model(list_) == nullptr) return {SendStartStatus::kListGone, 0, 0, 0};
  SendPlanner planner(session_, list_, prompts_, options_);
  // The files are planned one after another with one planner, because it remembers the player
  // paths already taken in this batch and may ask about each file.
  for (const std::filesystem::path& file : files_) {
    plan_.push_back(planner.Plan(file));
    if (Stopped()) return {SendStartStatus::kCancelled, 0, 0, 0};  // a question let the user cancel or the player go
  }
  const auto converting = [](const PlannedFile& planned) { return planned.action == SendAction::kConvert; };
  // The folder is needed up front only for conversions, whose workers write straight into it. A
  // batch of copies alone skips this step.
  if (std::any_of(plan_.begin(), plan_.end(), converting)) {
    if (const auto problem = EnsureMusicFolder(drive, prompts_)) {
      for (PlannedFile& planned : plan_) {
        if (!converting(planned)) continue;
        // A missing folder settles the conversions alone, with the reason on each line; copies and
        // files to be listed keep their action and the batch goes on.
        planned.action = SendAction::kSettled;
        planned.line = problem->outcome == SendOutcome::kFailed
                           ? WriteFailed(std::move(planned.line), problem->systemError, problem->message)
                           : Ended(std::move(planned.line), problem->outcome, problem->message);
      }
    }
    if (Stopped()) return {SendStartStatus::kCancelled, 0, 0, 0};
  }
  // Only files that will be written count: a copy of 5,000,000 bytes, a conversion estimated at
  // 4,000,000 and a reused file need 9,000,000. The 64-bit start value matters, since accumulate
  // sums in the type of its initial value.
  const std::uint64_t needed = std::accumulate(plan_.begin(), plan_.end(), std::uint64_t{0},
                                               [](std::uint64_t sum, const PlannedFile& planned) {
                                                 const bool writes = planned.action == SendAction::kCopy ||
                                                                     planned.action == SendAction::kConvert;
                                                 return writes ? sum + planned.bytes : sum;
                                               });
  return CheckFreeSpace(drive, needed);
}

void SendMusicJob::StartConversions() {
  std::vector<convert::ConversionJob> jobs;
  // Maps plan positions to job numbers. For copy, convert, list, convert it ends as kNoJob, 0,
  // kNoJob, 1.
  jobOf_.assign(plan_.size(), kNoJob);
  for (std::size_t i = 0; i < plan_.size(); ++i) {
    PlannedFile& planned = plan_[i];
    if (planned.action != SendAction::kConvert) continue;
    const auto destination = planned.line.playerPath.ToNative();
    if (!destination) {
      planned.action = SendAction::kSettled;
      planned.line = Ended(std::move(planned.line), SendOutcome::kCancelled, "the player went away");
      continue;
    }
    convert::ConversionSettings settings = options_.conversion;
    // The only setting that differs between jobs: it is true just for a file whose replacement the
    // user confirmed while planning.
    settings.overwriteExisting = planned.replace;
    jobOf_[i] = jobs.size();
    jobs.push_back({planned.nativeSource, *destination, settings});
  }
  // Both vectors get their full size before the batch starts, as JobDone writes into them by job
  // number.
  results_.assign(jobs.size(), {});
  jobDone_.assign(jobs.size(), false);
  // With nothing to convert no batch is created and so no end would ever be reported; the flag is
  // set here instead.
  if (jobs.empty()) {
    conversionsDone_ = true;
    return;
  }
  batch_ = std::make_unique<convert::ConversionBatch>(std::move(jobs));
  // Each file is tagged and put in place here, as soon as it is converted.
  batch_->LeaveOutputsUncommitted();
  // The callbacks run on a worker: they hand their news to this object's thread.
  batch_->Start(
      [this](const convert::BatchProgress& reached) {
        // Queued with the job as context, so Qt drops calls still pending when the job is
        // destroyed. The values are captured by copy, as the worker's references need not last
        // until the call runs.
        QMetaObject::invokeMethod(this, [this, reached] { emit progress(reached); }, Qt::QueuedConnection);
      },
      [this](const std::vector<convert::ConversionResult>&) {
        QMetaObject::invokeMethod(this, [this] { ConversionsDone(); }, Qt::QueuedConnection);
      },
      [this](std::size_t job, const convert::ConversionResult& result) {
        QMetaObject::invokeMethod(this, [this, job, result] { JobDone(job, result); }, Qt::QueuedConnection);
      });
}

// Jobs may end in any order, so the result is only stored here; Advance takes it when the file's
// turn comes.
void SendMusicJob::JobDone(std::size_t job, convert::ConversionResult result) {
  results_.at(job) = std::move(result);
  jobDone_.at(job) = true;
  Advance();
}

void SendMusicJob::ConversionsDone() {
  // From now on Advance waits for no job: a conversion without a result by this point is reported
  // cancelled by Complete.
  conversionsDone_ = true;
  Advance();
}

void SendMusicJob::Cancel() {
  cancelled_ = true;
  if (batch_) batch_->Cancel();
}

// A list that is gone stops the work even when cancelled_ is not set; the summary's own cancelled
// flag follows cancelled_ alone.
bool SendMusicJob::Stopped() const { return cancelled_ || session_.Model(list_) == nullptr; }

void SendMusicJob::Advance() {
  // A copy's prompts may run an event loop that delivers the conversions'
  // end: the outer call carries on.
  if (advancing_ || finished_) return;
  advancing_ = true;
  const QPointer<SendMusicJob> self(this);
  while (next_ < plan_.size()) {
    const PlannedFile& planned = plan_[next_];
    // Rows keep the input order, so an unfinished conversion holds back everything behind it: if
    // the third file is converted before the second, it waits with its result stored.
    if (planned.action == SendAction::kConvert && !conversionsDone_ && !jobDone_[jobOf_[next_]]) {
      advancing_ = false;  // JobDone resumes
      return;
    }
    // Decided before Complete runs, because its prompts may cancel or destroy the job. Once
    // stopped, the remaining copies are only reported, so they need no turn of the event loop
    // each.
    const bool copies = planned.action == SendAction::kCopy && !Stopped();
    SentFile line = Complete(planned, next_);
    if (!self) return;  // destroyed from inside the prompts
    summary_.files.push_back(std::move(line));
    // Moved on only after the line is in the summary, so the next call, from the timer or from
    // JobDone, starts at the first file without a line.
    ++next_;
    if (copies) {
      // Between copies the event loop runs: a Cancel or a removal is seen.
      advancing_ = false;
      QTimer::singleShot(0, this, &SendMusicJob::Advance);
      return;
    }
  }
  advancing_ = false;
  // Set before the signal, so a handler sees Finished() as true and a late Advance returns at
  // once. The emit comes last, and no member is touched after it.
  finished_ = true;
  summary_.cancelled = cancelled_;
  emit finished(summary_);
}

SentFile SendMusicJob::Complete(const PlannedFile& planned, std::size_t index) {
  switch (planned.action) {
    case SendAction::kSettled:
      return planned.line;
    case SendAction::kCopy:
      return Copy(planned);
    case SendAction::kList:
      return List(planned.line);
    case SendAction::kConvert:
      // The bounds check has to come first, since jobDone_ is indexed with the same number.
      if (jobOf_[index] < results_.size() && jobDone_[jobOf_[index]])
        return TakeConversion(planned, results_[jobOf_[index]]);
      return Ended(planned.line, SendOutcome::kCancelled, "");
  }
  return Ended(planned.line, SendOutcome::kFailed, "unknown action");
}

SentFile SendMusicJob::Copy(const PlannedFile& planned) {
  SentFile line = planned.line;  // `planned` goes with the job if the prompts destroy it
  if (Stopped()) return Ended(std::move(line), SendOutcome::kCancelled, "");
  const QPointer<SendMusicJob> self(this);
  // The callback tests the guarded pointer before the flag, so it answers no both after a Cancel
  // and after the job is gone.
  StoppablePrompts prompts(prompts_, [self] { return self && !self->cancelled_; });
  // A batch lists no file whose replacement the user declined; its summary says so.
  const AddFileResult added = session_.CopyAndAddFile(list_, planned.nativeSource, line.playerPath, prompts,
                                                      PlayerSession::DeclinedReplace::kAddNothing);
  // The job is destroyed and no member may be read; Advance sees the same and drops this line.
  if (!self) return line;
  // Checked before Stopped(): a file that was copied and listed is reported as copied even if a
  // Cancel came in meanwhile.
  if (added.Added()) {
    line.outcome = SendOutcome::kCopied;  // its message tells of a name not its own
    return line;
  }
  // A copy that fails after a stop is reported as cancelled, not as an error of the player or the
  // source.
  if (Stopped()) return Ended(std::move(line), SendOutcome::kCancelled, "");
  switch (added.status) {
    case AddFileStatus::kAdded:
    // The list raised no objection here; the copy's own status, examined below, tells what went
    // wrong.
    case AddFileStatus::kCopyFailed:
      break;
    case AddFileStatus::kRefused:
      // The plan let it through: the list took the path meanwhile.
      return Ended(std::move(line), SendOutcome::kSkippedListed, "the list holds a track at this path already");
    case AddFileStatus::kListGone:
      return Ended(std::move(line), SendOutcome::kCancelled, "the list went away");
  }
  switch (added.copy.status) {
    case CopyStatus::kDeclined:
      return Ended(std::move(line), SendOutcome::kSkippedDeclined, "");
    case CopyStatus::kCancelled:
      return Ended(std::move(line), SendOutcome::kCancelled, "the copy was cancelled");
    case CopyStatus::kCopied:
    case CopyStatus::kFailed:
      break;
  }
  return CopyFailed(std::move(line), added.copy);
}

SentFile SendMusicJob::List(SentFile line) {
  if (Stopped()) return Ended(std::move(line), SendOutcome::kCancelled, "");
  if (session_.Model(list_) == nullptr) return Ended(std::move(line), SendOutcome::kCancelled, "the list went away");
  // A negative answer means no row was added. Otherwise the line goes back unchanged, with the
  // kReused outcome the planner gave it.
  if (session_.ListTrack(list_, line.playerPath) < 0)
    return Ended(std::move(line), SendOutcome::kSkippedListed, "the list holds a track at this path already");
  return line;
}

SentFile SendMusicJob::TakeConversion(const PlannedFile& planned, const convert::ConversionResult& result) {
  switch (result.status) {
    case convert::ConversionStatus::Converted:
      break;
    case convert::ConversionStatus::Cancelled:
      return Ended(planned.line, SendOutcome::kCancelled, result.message);
    default:
      return ConversionFailed(planned.line, result);
  }
  // The finished file is still under its temporary name: it gets its tags
  // there and its name last, so it shows complete or not at all. Whatever
  // goes wrong on the way gives it up.
  if (!result.output) return Ended(planned.line, SendOutcome::kFailed, "the converted file went missing");
  convert::ConvertedFile& output = *result.output;
  // Every early end from here on goes through this, or the temporary file would stay on the
  // player. It holds references, so it is for use within this call only.
  const auto giveUp = [&output, &planned](SendOutcome outcome, std::string message) {
    output.Discard();
    return Ended(planned.line, outcome, std::move(message));
  };
  // A file converted before a Cancel is sent: it keeps its row.
  TrackModel* model = session_.Model(list_);
  if (model == nullptr) return giveUp(SendOutcome::kCancelled, "the list went away before the file was listed");
  // Asked again although the planner checked it: the list may have gained this path while the
  // conversion ran.
  if (model->HasFile(planned.line.playerPath))
    return giveUp(SendOutcome::kSkippedListed, "the list holds a track at this path already");
  // Written before Commit, so a tagging failure can still discard the file without having touched
  // one of the final name.
  const CarriedTags tags = CarrySourceTags(session_.Tags(), planned.nativeSource, planned.sourcePath,
                                           TemporaryAnsiPath(planned.line.playerPath, output));
  if (tags.failed) {
    SentFile line = giveUp(SendOutcome::kFailed, tags.message);
    line.failure = SendFailure::kTagsNotWritten;
    return line;
  }
  const convert::ConversionResult placed = output.Commit();
  if (!placed.Succeeded()) return ConversionFailed(planned.line, placed);
  // The row is added only after the file has its final name, so a failed Commit leaves no row
  // pointing at a missing track.
  session_.ListTrack(list_, planned.line.playerPath);
  // Both notes are kept: the planner's about a changed name and the one from carrying the tags.
  return Ended(planned.line, SendOutcome::kConverted, JoinNotes(planned.line.message, tags.message));
}

SendSummary SendMusicJob::RunToCompletion() {
  if (!started_) Start();
  // A refused start never emits the signal, and a finished job has already emitted it; waiting in
  // either case would not end.
  if (summary_.start.Started() && !finished_) WaitForSignal(this, &SendMusicJob::finished);
  return summary_;
}

}  // namespace decklist::core::send
