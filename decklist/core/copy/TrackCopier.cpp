#include "core/copy/TrackCopier.h"

#include <cerrno>
#include <filesystem>

#include "infra/copy/CopyJob.h"
#include "platform/DriveTable.h"

namespace decklist {
namespace {

CopyToPlayerResult Failed(int error, CopySide side) { return {CopyStatus::kFailed, error, side}; }

// Asks before the destination's folder is created.
CopyToPlayerResult EnsureFolder(const std::filesystem::path& folder, CopyPrompts& prompts) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {CopyStatus::kCopied};
  if (!prompts.ConfirmCreateFolder(folder.filename().string())) return {CopyStatus::kDeclined};
  std::filesystem::create_directories(folder, ec);
  if (ec) return Failed(ec.value(), CopySide::kDestination);
  return {CopyStatus::kCopied};
}

}  // namespace

CopyToPlayerResult CopyToPlayer(const std::string& sourceAnsi, const std::string& destinationAnsi,
                                CopyPrompts& prompts) {
  const auto source = platform::ResolveAnsiPath(sourceAnsi);
  if (!source || source->empty()) return Failed(ENOENT, CopySide::kSource);
  const auto destination = platform::ResolveAnsiPath(destinationAnsi);
  if (!destination || destination->empty() || !destination->has_filename())
    return Failed(ENOENT, CopySide::kDestination);

  std::error_code ec;
  const auto sourceStatus = std::filesystem::status(*source, ec);
  if (!std::filesystem::exists(sourceStatus)) return Failed(ENOENT, CopySide::kSource);
  if (!std::filesystem::is_regular_file(sourceStatus)) return Failed(EINVAL, CopySide::kSource);
  if (const auto folder = EnsureFolder(destination->parent_path(), prompts); !folder.Copied()) return folder;
  const auto destinationStatus = std::filesystem::status(*destination, ec);
  if (std::filesystem::exists(destinationStatus)) {
    if (std::filesystem::is_directory(destinationStatus)) return Failed(EISDIR, CopySide::kDestination);
    if (!std::filesystem::is_regular_file(destinationStatus)) return Failed(EINVAL, CopySide::kDestination);
    if (!prompts.ConfirmReplace(destination->filename().string())) return {CopyStatus::kDeclined};
  }

  prompts.CopyStarted(sourceAnsi, destinationAnsi);
  const shell::CopyResult copy = shell::CopyFileReplacing(
      *source, *destination, [&prompts](int64_t copied, int64_t total) { return prompts.CopyProgress(copied, total); });
  prompts.CopyFinished();
  switch (copy.outcome) {
    case shell::CopyOutcome::Done:
      return {CopyStatus::kCopied};
    case shell::CopyOutcome::Cancelled:
      return {CopyStatus::kCancelled};
    case shell::CopyOutcome::Failed:
      break;
  }
  return Failed(copy.error, CopySide::kDestination);
}

}  // namespace decklist
