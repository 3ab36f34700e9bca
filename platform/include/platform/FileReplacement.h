// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file's content safely: the new content goes into a temporary
// file created exclusively beside the file's real location (a symlink is
// followed to its target, the temporary name never is), is flushed to the
// device and then renamed over the target, which keeps its mode, owner and
// FAT attributes. Until Commit succeeds the target is untouched; a
// replacement that is not committed removes its temporary file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/AnsiFile.h"

namespace platform {

// The identity of the regular file at the path (symlinks followed); nullopt
// for anything else or a missing file.
std::optional<FileIdentity> IdentifyFile(std::string_view ansiPath);
// The identity of a file the caller has open.
std::optional<FileIdentity> IdentifyFile(const AnsiFile& file);

class FileReplacement {
 public:
  // Starts replacing the regular file at `ansiPath`; nullopt when it is not
  // one or no temporary file can be created beside it.
  static std::optional<FileReplacement> Begin(std::string_view ansiPath);
  // Starts replacing the file the caller has open (AnsiFile::Open went
  // through any symlink to it) where its descriptor says it lies, so that
  // its path is neither resolved nor opened again. `asRead` is the file's
  // identity when the caller read it: Commit refuses when the file there is
  // no longer that one, unchanged. Its FAT attributes are taken now.
  static std::optional<FileReplacement> Begin(const AnsiFile& original, const FileIdentity& asRead);
  // Starts writing the file at `ansiPath`, which need not exist yet. An
  // existing regular file is replaced as Begin replaces it. A new one has no
  // identity to check: Commit creates it with the mode any new file of the
  // process gets (0666 less the umask), and an uncommitted one leaves
  // nothing. nullopt, with errno telling why, when the path names something
  // other than a regular file or no temporary file can be made.
  static std::optional<FileReplacement> BeginWriting(std::string_view ansiPath);
  // The same for a path already in the file system's form.
  static std::optional<FileReplacement> BeginWritingNative(const std::filesystem::path& nativePath);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // The temporary file, open for reading and writing, empty at first.
  AnsiFile& Temporary() { return temporary_; }
  // Its system path, for code that must open it by name.
  const std::filesystem::path& TemporaryPath() const { return temporaryPath_; }
  // The identity of the target when Begin ran.
  const FileIdentity& TargetIdentity() const { return target_; }

  // Flushes the temporary file, gives it the target's mode, owner and
  // attributes and renames it over the target. False, with the target
  // untouched and the temporary file removed, on any failure or when the
  // target is no longer the file Begin saw. A new file is renamed into
  // place; when that fails errno tells why.
  bool Commit();

 private:
  FileReplacement(AnsiFile temporary, std::filesystem::path temporaryPath, std::filesystem::path targetPath,
                  FileIdentity target);
  void Discard();
  // A target that did not exist when writing began has no identity.
  bool TargetIsNew() const { return target_ == FileIdentity{}; }
  bool CommitNewFile();

  AnsiFile temporary_;
  std::filesystem::path temporaryPath_;
  std::filesystem::path targetPath_;  // the real file, symlinks resolved
  FileIdentity target_;
  // The FAT attributes of a target opened by the caller, when known.
  std::optional<uint32_t> targetFatAttributes_;
  bool pending_ = false;
};

}  // namespace platform
