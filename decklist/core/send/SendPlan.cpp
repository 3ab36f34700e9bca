// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/SendPlan.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/copy/PlayerFileName.h"
#include "core/copy/TrackCopier.h"
#include "core/send/SameTrack.h"

#include <system_error>

#include "core/text/AnsiPath.h"
#include "core/tracks/IsMusicFile.h"
#include "infra/convert/SourceProbe.h"
#include "platform/AnsiPathParts.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "platform/WriteTarget.h"
#include "core/player/PlayerLayout.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

namespace fs = std::filesystem;

// "01 (2).mp3" up to "01 (999).mp3" for files of one name in one batch.
constexpr int kMostNamesTried = 999;

// The file as the session's paths name it: on a mapped drive by its letter,
// else its own path in GBK.
PlannedFile Settled(PlannedFile planned, SendOutcome outcome, std::string message) {
  planned.action = SendAction::kSettled;
  planned.line.outcome = outcome;
  planned.line.message = std::move(message);
  return planned;
}

// A file named on the player otherwise than on the computer is told so, and why.
void NoteName(PlannedFile& planned, bool renamed, bool shortened) {
  planned.line.renamed = renamed || shortened;
  planned.line.shortened = shortened;
  if (!planned.line.renamed) return;
  planned.line.message = "named \"" + platform::AnsiToUtf8(planned.line.playerPath.FileName())
                                           .value_or(std::string()) +
                         (shortened ? "\" on the player, whose names hold at most 255 characters"
                                    : "\" on the player, whose names hold only GBK characters, no control characters "
                                      "and none of \\ / : * ? \" < > |");
}

PlannedFile Failed(PlannedFile planned, SendFailure failure, std::string message) {
  planned.line.failure = failure;
  return Settled(std::move(planned), SendOutcome::kFailed, std::move(message));
}

PlannedFile Listed(PlannedFile planned) {
  planned.action = SendAction::kList;
  planned.line.outcome = SendOutcome::kReused;
  return planned;
}

}  // namespace

SendPlanner::SendPlanner(const PlayerSession& session, ListId list, CopyPrompts& prompts, const SendOptions& options)
    : session_(session), list_(list), prompts_(prompts), options_(options) {}

namespace {

// The streams the player plays in each kind of file it takes: an Opus or
// FLAC stream in an ".ogg" file is not a file it plays, whatever its name.
struct PlayableStreams {
  std::string_view extension;  // upper case
  std::array<std::string_view, 3> codecs;
};
constexpr std::array<PlayableStreams, 3> kPlayable{{
    {".MP3", {"mp3", "mp2", "mp1"}},
    {".WMA", {"wmav1", "wmav2", ""}},
    {".OGG", {"vorbis", "", ""}},
}};

bool PlayerPlaysStream(std::string_view extension, std::string_view codec) {
  const std::string upper = platform::UpperCaseAscii(extension);
  for (const PlayableStreams& kind : kPlayable) {
    if (kind.extension != upper) continue;
    return std::find(kind.codecs.begin(), kind.codecs.end(), codec) != kind.codecs.end();
  }
  return false;
}

}  // namespace

SourceKind KindOfSource(const fs::path& native) {
  const std::string extension = native.extension().string();
  const std::optional<std::string> codec = convert::AudioCodecName(native);
  if (IsMusicFile(extension)) {
    // A file FFmpeg does not make out is taken for what its name says.
    if (!codec || PlayerPlaysStream(extension, *codec)) return SourceKind::kPlayerPlays;
    return SourceKind::kConverts;
  }
  return codec ? SourceKind::kConverts : SourceKind::kNeither;
}

bool NeedsConversion(const fs::path& native) { return KindOfSource(native) == SourceKind::kConverts; }

PlannedFile SendPlanner::Plan(const fs::path& source) {
  PlannedFile planned;
  planned.line.source = source;
  std::error_code error;
  const fs::path absolute = fs::absolute(source, error);
  if (error) return Failed(std::move(planned), SendFailure::kSourceUnreadable, "cannot resolve " + source.string());
  planned.nativeSource = absolute;
  const fs::file_status status = fs::status(absolute, error);
  if (!fs::exists(status))
    return Failed(std::move(planned), SendFailure::kSourceMissing, "missing: " + source.string());
  if (!fs::is_regular_file(status))
    return Failed(std::move(planned), SendFailure::kSourceNotAFile, "not a regular file: " + source.string());
  // Copies and conversions read the source by its native path; only its
  // name on the player must be GBK. A file already on the player is listed
  // by its own path, which must be GBK then.
  planned.sourcePath = AnsiPath::FromNative(absolute).value_or(AnsiPath());
  switch (KindOfSource(absolute)) {
    case SourceKind::kPlayerPlays:
      if (planned.sourcePath.Empty() && LiesOnDrive(absolute, session_.PlayerDrive()))
        return Settled(std::move(planned), SendOutcome::kFailed,
                       "the path has no GBK form, which the player's lists need: " + source.string());
      return PlanCopy(std::move(planned), absolute);
    case SourceKind::kConverts:
      return PlanConversion(std::move(planned), absolute);
    case SourceKind::kNeither:
      break;
  }
  return Failed(std::move(planned), SendFailure::kNotMusic,
                "neither a file the player plays nor one FFmpeg decodes: " + source.string());
}

PlannedFile SendPlanner::PlanCopy(PlannedFile planned, const fs::path& source) {
  const std::string& drive = session_.PlayerDrive();
  // A file on the player is listed as it is; any other is copied into Music
  // under the name the player holds for it.
  if (planned.sourcePath.OnDrive(drive)) {
    planned.line.playerPath = planned.sourcePath;
    if (!TakePlayerPath(planned)) return planned;
    return Listed(std::move(planned));
  }
  const PlayerCopyTarget target = PlayerCopyTargetOf(drive, source);
  if (!TakeFreePlayerPath(planned, target.stemAnsi, target.extensionAnsi, source, target.renamed)) return planned;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(source, error);
  if (error) return Failed(std::move(planned), SendFailure::kSourceUnreadable, "cannot read " + source.string());
  if (options_.reuseSameFile && SameBytes(planned.nativeSource, planned.line.playerPath))
    return Listed(std::move(planned));
  planned.action = SendAction::kCopy;
  planned.bytes = size;
  return planned;
}

PlannedFile SendPlanner::PlanConversion(PlannedFile planned, const fs::path& source) {
  const PlayerFileName stem = PlayerStemOf(source);
  const std::string extension = std::string(".") + convert::OutputExtension(options_.conversion.format);
  if (!TakeFreePlayerPath(planned, stem.ansi, extension, source, stem.changed)) return planned;

  const std::optional<fs::path> destination = planned.line.playerPath.ToNative();
  if (!destination) return Settled(std::move(planned), SendOutcome::kCancelled, "the player went away");
  if (platform::CheckWriteTarget(planned.line.playerPath.Bytes()).place == platform::WritePlace::OutsideDrive) {
    std::string reason = OffPlayerReason(planned.line.playerPath);  // before `planned` is moved
    return Failed(std::move(planned), SendFailure::kOffPlayer, std::move(reason));
  }
  std::error_code error;
  const fs::file_status status = fs::status(*destination, error);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status))
      return Settled(std::move(planned), SendOutcome::kFailed, "not a regular file: " + destination->string());
    if (options_.reuseSameFile && SameConvertedTrack(session_.Tags(), planned.nativeSource, planned.sourcePath,
                                                   planned.line.playerPath))
      return Listed(std::move(planned));
    const bool replace = prompts_.ConfirmReplace(destination->filename().string());
    // The question may have let the player or the list go.
    if (session_.Model(list_) == nullptr)
      return Settled(std::move(planned), SendOutcome::kCancelled, "the list went away");
    if (!replace) return Settled(std::move(planned), SendOutcome::kSkippedDeclined, "");
    planned.replace = true;
  }
  // A source whose length is unknown is taken at its own size: a compressed
  // source is rarely smaller than its MP3.
  const auto estimate = convert::EstimateConvertedSize(source, options_.conversion);
  std::error_code sizeError;
  planned.bytes = estimate ? *estimate : fs::file_size(source, sizeError);
  if (sizeError) return Failed(std::move(planned), SendFailure::kSourceUnreadable, "cannot read " + source.string());
  planned.action = SendAction::kConvert;
  return planned;
}

bool SendPlanner::TakePlayerPath(PlannedFile& planned) {
  const TrackModel* model = session_.Model(list_);
  if (model == nullptr) {
    planned = Settled(std::move(planned), SendOutcome::kCancelled, "the list went away");
    return false;
  }
  const AnsiPath& path = planned.line.playerPath;
  if (model->HasFile(path)) {
    planned = Settled(std::move(planned), SendOutcome::kSkippedListed, "the list holds a track at this path already");
    return false;
  }
  if (!taken_.emplace(path.CaselessKey(), planned.nativeSource).second) {
    // Whatever became of the earlier one: the list need not hold it.
    planned.line.repeated = true;
    planned = Settled(std::move(planned), SendOutcome::kSkippedListed, "the same file comes earlier in this batch");
    return false;
  }
  return true;
}

bool SendPlanner::TakeFreePlayerPath(PlannedFile& planned, const std::string& stemAnsi, const std::string& extension,
                                     const fs::path& source, bool renamed) {
  const TrackModel* model = session_.Model(list_);
  if (model == nullptr) {
    planned = Settled(std::move(planned), SendOutcome::kCancelled, "the list went away");
    return false;
  }
  const std::string drive = session_.PlayerDrive();
  PlayerFileName name = FittedFileName(stemAnsi, extension);
  planned.line.playerPath = PlayerLayout::MusicFile(drive, name.ansi);
  for (int copy = 2; copy <= kMostNamesTried; ++copy) {
    const std::string key = planned.line.playerPath.CaselessKey();
    const auto earlier = taken_.find(key);
    if (earlier == taken_.end()) break;
    // The same file twice in a batch is one track; another song of the same
    // name takes the next free name.
    std::error_code error;
    if (fs::equivalent(earlier->second, source, error)) break;
    name = FittedFileName(stemAnsi, " (" + std::to_string(copy) + ")" + extension);
    planned.line.playerPath = PlayerLayout::MusicFile(drive, name.ansi);
  }
  if (!TakePlayerPath(planned)) return false;
  NoteName(planned, renamed, name.changed);
  return true;
}

std::optional<FolderProblem> EnsureMusicFolder(const std::string& drive, CopyPrompts& prompts) {
  const CopyToPlayerResult made = EnsureFolderAtRoot(drive, std::string(PlayerLayout::kMusicFolderName), prompts);
  switch (made.status) {
    case CopyStatus::kCopied:
      return std::nullopt;
    case CopyStatus::kDeclined:
      return FolderProblem{SendOutcome::kSkippedDeclined, "the Music folder was not created"};
    case CopyStatus::kCancelled:
    case CopyStatus::kFailed:
      break;
  }
  if (made.error == ENODEV) return FolderProblem{SendOutcome::kCancelled, "the player went away"};
  const std::string reason = std::error_code(made.error, std::generic_category()).message();
  return FolderProblem{SendOutcome::kFailed, "cannot create the Music folder: " + reason, made.error};
}

}  // namespace decklist::core::send
