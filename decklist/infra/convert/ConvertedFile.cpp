// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/ConvertedFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "infra/convert/detail/ConversionError.h"
#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert {
namespace {

using detail::ConversionError;

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  detail::CheckWrite(AVERROR(error), what);
  throw ConversionError(ConversionStatus::WriteFailed, what);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int Lock(int descriptor) {
  int result = 0;
  do result = ::flock(descriptor, LOCK_EX);
  while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

ConvertedFile::ConvertedFile(std::filesystem::path temporary, int lockedDescriptor, std::filesystem::path destination,
                             bool overwrite)
    : temporary_(std::move(temporary)),
      destination_(std::move(destination)),
      converted_(lockedDescriptor),
      overwrite_(overwrite) {}

ConvertedFile::~ConvertedFile() {
  Discard();
  CloseDescriptors();
}

// The file goes while its lock is still held.
void ConvertedFile::Discard() {
  if (committed_ || discarded_) return;
  discarded_ = true;
  ::unlink(temporary_.c_str());
  CloseDescriptors();
}

void ConvertedFile::CloseDescriptors() {
  for (int* descriptor : {&named_, &converted_}) {
    if (*descriptor >= 0) ::close(*descriptor);
    *descriptor = -1;
  }
}

void ConvertedFile::SyncAndLockByName() {
  const std::string what = "cannot write " + destination_.string();
  const int opened = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) ThrowErrno(errno, what);
  struct stat atName {};
  struct stat held {};
  if (::fstat(opened, &atName) != 0 || !S_ISREG(atName.st_mode)) {
    ::close(opened);
    ThrowErrno(EINVAL, what);
  }
  if (converted_ >= 0 && ::fstat(converted_, &held) == 0 && SameFile(atName, held)) {
    ::close(opened);
  } else {
    named_ = opened;
    // A cleaner checks the name again under the lock, so once it is held
    // and the name still leads here, the file stays.
    struct stat again {};
    if (Lock(named_) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) ThrowErrno(errno, what);
    if (::lstat(temporary_.c_str(), &again) != 0 || !SameFile(atName, again)) ThrowErrno(ENOENT, what);
  }
  if (::fsync(named_ >= 0 ? named_ : converted_) != 0) ThrowErrno(errno, what);
}

ConversionResult ConvertedFile::Commit() {
  if (committed_) return {};
  if (discarded_) return {ConversionStatus::Cancelled, destination_.string() + " was given up"};
  try {
    SyncAndLockByName();
    // Renamed while still open: its lock keeps a cleaner away until the
    // file has its final name.
    RenameOntoDestination();
    committed_ = true;
    CloseDescriptors();
    SyncFolder();
  } catch (const ConversionError& error) {
    Discard();
    return error.Result();
  }
  return {};
}

void ConvertedFile::RenameOntoDestination() {
  const std::string what = "cannot put the file in place as " + destination_.string();
  const auto destinationExists = [this] {
    return ConversionError(ConversionStatus::DestinationExists, destination_.string() + " exists");
  };
  if (overwrite_) {
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0) ThrowErrno(errno, what);
    return;
  }
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST) throw destinationExists();
  if (errno != EINVAL) ThrowErrno(errno, what);
  // A file system without the flag: look, then rename (a small race).
  struct stat status {};
  if (::lstat(destination_.c_str(), &status) == 0) throw destinationExists();
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) ThrowErrno(errno, what);
}

// The rename is durable only once the folder's entry is on the device. If
// that fails, a new file is taken back so that no failure looks like success;
// a replaced file is already gone, so the complete new one stays.
void ConvertedFile::SyncFolder() {
  const std::string folder = FolderOf(destination_).string();
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int synced = descriptor < 0 ? -1 : ::fsync(descriptor);
  const int error = errno;
  if (descriptor >= 0) ::close(descriptor);
  if (synced == 0) return;
  if (!overwrite_) {
    ::unlink(destination_.c_str());
    committed_ = false;
    discarded_ = true;
  }
  ThrowErrno(error, "cannot sync " + folder);
}

ConversionResult CommitConverted(ConversionResult result) {
  if (!result.Succeeded()) return result;
  if (!result.output) return {ConversionStatus::WriteFailed, "the converted file went missing"};
  return result.output->Commit();
}

}  // namespace decklist::infra::convert
