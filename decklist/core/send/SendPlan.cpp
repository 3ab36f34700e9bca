#include "core/send/SendPlan.h"

#include <cerrno>

#include "core/copy/TrackCopier.h"
#include "core/send/SameTrack.h"

#include <system_error>

#include "core/text/AnsiPath.h"
#include "core/tracks/IsMusicFile.h"
#include "infra/convert/SourceProbe.h"
#include "platform/AnsiPathParts.h"
#include "platform/DriveTable.h"
#include "platform/WriteTarget.h"

namespace decklist::send {
namespace {

namespace fs = std::filesystem;

constexpr char kMusicFolder[] = "Music";

std::string MusicPath(const std::string& drive, std::string_view fileNameAnsi) {
  return drive + "\\" + kMusicFolder + "\\" + std::string(fileNameAnsi);
}

// The file as the session's paths name it: on a mapped drive by its letter,
// else its own path in GBK.
PlannedFile Settled(PlannedFile planned, SendOutcome outcome, std::string message) {
  planned.action = SendAction::kSettled;
  planned.line.outcome = outcome;
  planned.line.message = std::move(message);
  return planned;
}

PlannedFile Listed(PlannedFile planned) {
  planned.action = SendAction::kList;
  planned.line.outcome = SendOutcome::kReused;
  return planned;
}

}  // namespace

SendPlanner::SendPlanner(const PlayerSession& session, ListId list, CopyPrompts& prompts, const SendOptions& options)
    : session_(session), list_(list), prompts_(prompts), options_(options) {}

SourceKind KindOfSource(std::string_view sourceAnsi, const fs::path& native) {
  if (IsMusicFile(sourceAnsi)) return SourceKind::kPlayerPlays;
  return convert::CanDecode(native) ? SourceKind::kConverts : SourceKind::kNeither;
}

bool NeedsConversion(const fs::path& native) {
  const std::optional<std::string> ansi = LocalAnsiPath(native);
  return KindOfSource(ansi.value_or(std::string()), native) == SourceKind::kConverts;
}

PlannedFile SendPlanner::Plan(const fs::path& source) {
  PlannedFile planned;
  planned.line.source = source;
  std::error_code error;
  const fs::path absolute = fs::absolute(source, error);
  if (error) return Settled(std::move(planned), SendOutcome::kFailed, "cannot resolve " + source.string());
  planned.nativeSource = absolute;
  const fs::file_status status = fs::status(absolute, error);
  if (!fs::exists(status)) return Settled(std::move(planned), SendOutcome::kFailed, "missing: " + source.string());
  if (!fs::is_regular_file(status))
    return Settled(std::move(planned), SendOutcome::kFailed, "not a regular file: " + source.string());
  auto ansi = LocalAnsiPath(absolute);
  if (!ansi)
    return Settled(std::move(planned), SendOutcome::kFailed,
                   "the path has no GBK form, which the player's lists need: " + source.string());
  planned.sourceAnsi = std::move(*ansi);
  switch (KindOfSource(planned.sourceAnsi, absolute)) {
    case SourceKind::kPlayerPlays:
      return PlanCopy(std::move(planned), absolute);
    case SourceKind::kConverts:
      return PlanConversion(std::move(planned), absolute);
    case SourceKind::kNeither:
      break;
  }
  return Settled(std::move(planned), SendOutcome::kFailed,
                 "neither a file the player plays nor one FFmpeg decodes: " + source.string());
}

PlannedFile SendPlanner::PlanCopy(PlannedFile planned, const fs::path& source) {
  const std::string& drive = session_.PlayerDrive();
  // AddFile lists a file on the player as it is, and copies any other into Music.
  const bool onPlayer = planned.sourceAnsi.compare(0, 2, drive) == 0;
  planned.line.playerPath =
      onPlayer ? planned.sourceAnsi : MusicPath(drive, platform::AnsiFileNamePart(planned.sourceAnsi));
  if (!TakePlayerPath(planned)) return planned;
  if (onPlayer) return Listed(std::move(planned));
  std::error_code error;
  const std::uintmax_t size = fs::file_size(source, error);
  if (error) return Settled(std::move(planned), SendOutcome::kFailed, "cannot read " + source.string());
  if (options_.reuseSameFile && SameBytes(planned.sourceAnsi, planned.line.playerPath)) return Listed(std::move(planned));
  planned.action = SendAction::kCopy;
  planned.bytes = size;
  return planned;
}

PlannedFile SendPlanner::PlanConversion(PlannedFile planned, const fs::path& source) {
  const std::string_view name = platform::AnsiFileNamePart(planned.sourceAnsi);
  std::string stem(name.substr(0, name.size() - platform::AnsiExtension(name).size()));
  if (stem.empty()) stem = name;  // ".flac": the whole name is the stem
  planned.line.playerPath =
      MusicPath(session_.PlayerDrive(), stem + "." + convert::OutputExtension(options_.conversion.format));
  if (!TakePlayerPath(planned)) return planned;

  const std::optional<fs::path> destination = platform::ResolveAnsiPath(planned.line.playerPath);
  if (!destination) return Settled(std::move(planned), SendOutcome::kCancelled, "the player went away");
  if (platform::CheckWriteTarget(planned.line.playerPath).place == platform::WritePlace::OutsideDrive)
    return Settled(std::move(planned), SendOutcome::kFailed, "the Music folder leads off the player");
  std::error_code error;
  const fs::file_status status = fs::status(*destination, error);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status))
      return Settled(std::move(planned), SendOutcome::kFailed, "not a regular file: " + destination->string());
    if (options_.reuseSameFile && SameConvertedTrack(session_.Tags(), planned.sourceAnsi, planned.line.playerPath))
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
  if (sizeError) return Settled(std::move(planned), SendOutcome::kFailed, "cannot read " + source.string());
  planned.action = SendAction::kConvert;
  return planned;
}

bool SendPlanner::TakePlayerPath(PlannedFile& planned) {
  const TrackModel* model = session_.Model(list_);
  if (model == nullptr) {
    planned = Settled(std::move(planned), SendOutcome::kCancelled, "the list went away");
    return false;
  }
  const std::string& path = planned.line.playerPath;
  if (model->HasFile(path) || !taken_.insert(FoldAsciiCase(path)).second) {
    planned = Settled(std::move(planned), SendOutcome::kSkippedListed, "the list holds a track at this path already");
    return false;
  }
  return true;
}

std::optional<FolderProblem> EnsureMusicFolder(const std::string& drive, CopyPrompts& prompts) {
  const CopyToPlayerResult made = EnsureFolderAtRoot(drive, kMusicFolder, prompts);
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
  return FolderProblem{SendOutcome::kFailed, "cannot create the Music folder: " + reason};
}

}  // namespace decklist::send
