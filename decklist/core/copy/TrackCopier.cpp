// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copy/TrackCopier.h"

#include <cerrno>
#include <filesystem>

#include "infra/copy/CopyJob.h"
#include "platform/AnsiPathParts.h"
#include "platform/DriveTable.h"
#include "platform/WriteTarget.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Takes a copy through a chain of checks, each of which can end it with a status, an errno and the
// side at fault: the paths, the source, the destination folder, the place the write would land,
// and a file already there. Only then do bytes move, with progress passed to the caller's prompts.
// The order matters, because a later check relies on what the earlier ones established, and a
// question is put only when its answer is needed.
CopyToPlayerResult Failed(int error, CopySide side) { return {CopyStatus::kFailed, error, side}; }

// Why a write at this player path may not go ahead: nothing when it may.
std::optional<CopyToPlayerResult> RefusedTarget(const std::string& destinationAnsi) {
  switch (platform::CheckWriteTarget(destinationAnsi).place) {
    // A path that is not on a drive passes as well; this check only stops writes that would leave
    // a drive or whose place cannot be determined.
    case platform::WritePlace::InsideDrive:
    case platform::WritePlace::NotOnDrive:
      return std::nullopt;
    case platform::WritePlace::OutsideDrive:
      return Failed(EXDEV, CopySide::kDestination);  // a link leads off the player
    case platform::WritePlace::UnknownDrive:
      return Failed(ENODEV, CopySide::kDestination);  // the player went away
    case platform::WritePlace::Error:
      break;
  }
  return Failed(EIO, CopySide::kDestination);
}

// The destination's folder: only the Music folder of a copy right at the
// root of the player may be made.
CopyToPlayerResult EnsureFolder(const std::string& destinationAnsi, const std::filesystem::path& folder,
                                CopyPrompts& prompts) {
  // This follows links, so a folder linked to a place off the player passes here; RefusedTarget,
  // which CopyToPlayer calls next, is what examines where the write lands.
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {CopyStatus::kCopied};
  // "X:\Music\": the path up to its file name (GBK-aware, a trail byte is no backslash).
  const std::string_view folderPart = std::string_view(destinationAnsi)
                                          .substr(0, destinationAnsi.size() - platform::AnsiFileNamePart(destinationAnsi).size());
  // For "X:\Music\a.mp3" the folder part is "X:\Music\", 9 bytes long, and the first backslash
  // from index 3 is at 8, its last byte, so the folder may be made. "X:\Music\Album\" has one at 8
  // but ends at 14, and "X:\" is shorter than 4; both give ENOENT.
  if (!platform::DriveLetterOf(destinationAnsi) || folderPart.size() < 4 ||
      folderPart.find('\\', 3) != folderPart.size() - 1)
    return Failed(ENOENT, CopySide::kDestination);
  // Splits "X:\Music\" into "X:" and "Music", dropping the backslash on either side of the name.
  return EnsureFolderAtRoot(std::string(folderPart.substr(0, 2)), std::string(folderPart.substr(3, folderPart.size() - 4)),
                            prompts);
}

}  // namespace

std::string OffPlayerReason(const AnsiPath& destinationPath) {
  std::error_code ec;
  const auto destination = destinationPath.ToNative();
  // symlink_status looks at the entry itself; status would follow the link and never report one.
  if (destination && std::filesystem::is_symlink(std::filesystem::symlink_status(*destination, ec)))
    return "the file on the player is a link that leads off it";
  return "its folder leads off the player";
}

CopyToPlayerResult EnsureFolderAtRoot(const std::string& drive, const std::string& name, CopyPrompts& prompts) {
  const auto letter = platform::DriveLetterOf(drive);
  const auto root = letter ? platform::DriveTable::Instance().RootOf(*letter) : std::nullopt;
  if (!root) return Failed(ENODEV, CopySide::kDestination);
  std::error_code ec;
  // A folder already there is accepted without a question, so the prompt appears only when
  // something would be created.
  if (std::filesystem::is_directory(*root / name, ec)) return {CopyStatus::kCopied};
  if (!prompts.ConfirmCreateFolder(name)) return {CopyStatus::kDeclined};
  const platform::FolderCreation made = platform::DriveTable::Instance().CreateFolderAtRoot(*letter, name);
  switch (made.outcome) {
    case platform::FolderOutcome::Created:
    // The folder may have appeared while the question was open; that serves the caller just as
    // well.
    case platform::FolderOutcome::AlreadyThere:
      return {CopyStatus::kCopied};
    case platform::FolderOutcome::DriveAbsent:
      return Failed(ENODEV, CopySide::kDestination);
    case platform::FolderOutcome::BadName:
      return Failed(EINVAL, CopySide::kDestination);
    case platform::FolderOutcome::Failed:
      break;
  }
  // Keeps a failure from carrying errno 0, which would read as no error.
  return Failed(made.error != 0 ? made.error : EIO, CopySide::kDestination);
}

CopyToPlayerResult CopyToPlayer(const std::filesystem::path& source, const AnsiPath& destinationPath,
                                CopyPrompts& prompts) {
  if (source.empty()) return Failed(ENOENT, CopySide::kSource);
  const std::string& destinationAnsi = destinationPath.Bytes();
  const auto destination = destinationPath.ToNative();
  // A path ending in a separator has no file name and is refused too. With a drive letter the
  // failure is reported as an absent device, without one as a path not found.
  if (!destination || destination->empty() || !destination->has_filename())
    return Failed(platform::DriveLetterOf(destinationAnsi) ? ENODEV : ENOENT, CopySide::kDestination);

  std::error_code ec;
  // Follows links, so a link to a regular file can be copied. A status that cannot be read counts
  // as not existing and gives ENOENT.
  const auto sourceStatus = std::filesystem::status(source, ec);
  if (!std::filesystem::exists(sourceStatus)) return Failed(ENOENT, CopySide::kSource);
  if (!std::filesystem::is_regular_file(sourceStatus)) return Failed(EINVAL, CopySide::kSource);
  if (const auto folder = EnsureFolder(destinationAnsi, destination->parent_path(), prompts); !folder.Copied())
    return folder;
  // Comes before the replace question, so nobody is asked about a file that would be refused
  // anyway.
  if (const auto refused = RefusedTarget(destinationAnsi)) return *refused;
  const auto destinationStatus = std::filesystem::status(*destination, ec);
  if (std::filesystem::exists(destinationStatus)) {
    if (std::filesystem::is_directory(destinationStatus)) return Failed(EISDIR, CopySide::kDestination);
    if (!std::filesystem::is_regular_file(destinationStatus)) return Failed(EINVAL, CopySide::kDestination);
    if (!prompts.ConfirmReplace(destination->filename().string())) return {CopyStatus::kDeclined};
  }

  prompts.CopyStarted(source.string(), destinationPath);
  const shell::CopyResult copy = shell::CopyFileReplacing(
      source, *destination, [&prompts](int64_t copied, int64_t total) { return prompts.CopyProgress(copied, total); });
  // Called for every outcome, so each CopyStarted is paired with one CopyFinished; the returns
  // above happen before either.
  prompts.CopyFinished();
  switch (copy.outcome) {
    case shell::CopyOutcome::Done:
      return {CopyStatus::kCopied};
    case shell::CopyOutcome::Cancelled:
      return {CopyStatus::kCancelled};
    case shell::CopyOutcome::Failed:
      break;
  }
  return Failed(copy.error, copy.atSource ? CopySide::kSource : CopySide::kDestination);
}

}  // namespace decklist::core
