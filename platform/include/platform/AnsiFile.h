// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files addressed by ANSI (GBK) path with drive letters, with the operations
// the Windows file API gave: open/read/write/seek/truncate, exists, rename,
// delete. Every failure is a false or empty result, never an exception.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What tells a file apart from another one, or from its own changed self.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class OpenMode {
  Read,       // existing file, read only
  ReadWrite,  // existing file, read and write
  Create,     // create or truncate, read and write
};

class AnsiFile {
 public:
  AnsiFile() = default;
  ~AnsiFile();
  AnsiFile(AnsiFile&& other) noexcept;
  AnsiFile& operator=(AnsiFile&& other) noexcept;
  AnsiFile(const AnsiFile&) = delete;
  AnsiFile& operator=(const AnsiFile&) = delete;

  // Opens a regular file; anything else is refused without blocking on it,
  // with errno EISDIR for a folder and EINVAL for a FIFO, device or socket.
  // A file opened to be written is handed out blocking; one opened to be
  // read keeps the O_NONBLOCK of its open, which reads of a regular file
  // do not heed.
  static std::optional<AnsiFile> Open(std::string_view ansiPath, OpenMode mode);
  // The same with the native path resolved into `nativePath`, a buffer the
  // caller keeps from one open to the next.
  static std::optional<AnsiFile> Open(std::string_view ansiPath, OpenMode mode, std::string& nativePath);
  // The same for a path of the file system, for a file whose name has no
  // ANSI form.
  static std::optional<AnsiFile> OpenNative(const std::string& nativePath, OpenMode mode);
  // Open with `nativePath` as its buffer, into this object (closing what it
  // held), for a holder that keeps the file in place; false, with errno set
  // and the object closed, where Open gives nullopt.
  bool OpenInPlace(std::string_view ansiPath, OpenMode mode, std::string& nativePath);
  // Takes ownership of an open descriptor.
  static AnsiFile FromDescriptor(int fd) { return AnsiFile(fd); }

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  void Close();

  // Size in bytes, or -1 on failure. For a file opened to be read, the
  // size it had when it was opened.
  int64_t Size() const;
  // For a file opened to be read, its identity when it was opened (taken
  // from the check the open makes, so it costs nothing); nullopt otherwise.
  const std::optional<FileIdentity>& IdentityAtOpen() const { return readIdentity_; }
  int64_t Position() const { return position_; }
  // Moves the position; false for a negative offset.
  bool Seek(int64_t offset);

  // Reads up to `count` bytes at the position; returns how many were read
  // (short at end of file) or -1 on an I/O error.
  int64_t Read(void* buffer, size_t count);
  // True only when exactly `count` bytes were read.
  bool ReadExact(void* buffer, size_t count);
  // Reads up to `count` bytes at `offset` into a vector (shorter at the end).
  std::vector<uint8_t> ReadAt(int64_t offset, size_t count);
  // Reads up to `count` bytes at `offset` into `buffer`, leaving the
  // position as it is; returns as Read does (-1 also for a negative offset).
  int64_t ReadAt(int64_t offset, void* buffer, size_t count);

  bool Write(const void* buffer, size_t count);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Cuts the file at the current position (SetEndOfFile).
  bool TruncateHere();
  // Flushes the file's data to the device (fsync).
  bool Flush();

 private:
  explicit AnsiFile(int fd) : fd_(fd) {}
  bool OpenNativeInPlace(const std::string& nativePath, OpenMode mode);
  int fd_ = -1;
  int64_t position_ = 0;
  std::optional<FileIdentity> readIdentity_;  // for files opened to be read
};

bool FileExists(std::string_view ansiPath);
bool DirectoryExists(std::string_view ansiPath);
bool CreateDirectory(std::string_view ansiPath);
// Replaces an existing target, as MoveFileEx with MOVEFILE_REPLACE_EXISTING;
// a target that is not a regular file (a FIFO, a folder) is refused.
bool RenameFile(std::string_view fromAnsi, std::string_view toAnsi);
bool DeleteFile(std::string_view ansiPath);
// Whole-file helpers: nullopt / false on any failure. WriteWholeFile
// replaces an existing file safely (see FileReplacement) and refuses a
// read-only one; a new file that cannot be written whole is removed.
std::optional<std::string> ReadWholeFile(std::string_view ansiPath);
bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes);

}  // namespace platform
