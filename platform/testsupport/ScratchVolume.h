// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places where a save fails half-way, for fault tests: a small tmpfs that
// fills up, and a folder in which no entry can be created or renamed while
// the files in it stay writable. Both need privileges the test suite has in
// CI (root); where they are missing the helpers say why, for GTEST_SKIP.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platformtest {

class ScratchVolume {
 public:
  // A tmpfs of `bytes` on a fresh folder; nullptr (and `whyNot`) when it
  // cannot be mounted.
  static std::unique_ptr<ScratchVolume> Mount(size_t bytes, std::string& whyNot);
  ~ScratchVolume();
  ScratchVolume(const ScratchVolume&) = delete;
  ScratchVolume& operator=(const ScratchVolume&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Fills the volume until no byte more fits.
  void Fill() const;
  // Fills the volume until `bytes` (rounded up to whole pages) stay free.
  void FillLeaving(size_t bytes) const;

 private:
  explicit ScratchVolume(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// Makes a folder refuse new entries, renames and deletions (the immutable
// attribute) until the object goes away; files inside stay writable.
class LockedFolder {
 public:
  // nullptr (and `whyNot`) when the folder cannot be locked.
  static std::unique_ptr<LockedFolder> Lock(const std::filesystem::path& folder, std::string& whyNot);
  ~LockedFolder();
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

 private:
  explicit LockedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path folder_;
};

// The names in a folder, sorted, to see that a save left nothing behind.
std::string FolderListing(const std::filesystem::path& folder);

}  // namespace platformtest
