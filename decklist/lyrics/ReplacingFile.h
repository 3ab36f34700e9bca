#pragma once
// Writes a file anew without ever exposing a half-written one: the bytes go
// to a temporary file created exclusively beside the target (never through
// a link), are flushed to the device, and the temporary file is then
// renamed over the target. Until Commit succeeds the target is untouched;
// a file that is not committed is removed. A target that is a symbolic link
// is written through to the file it names; an existing file's mode is kept.
#include <optional>
#include <string>
#include <string_view>

namespace decklist {

class ReplacingFile {
 public:
  // Creates the temporary file for the target at ANSI path `ansiTarget`.
  // nullopt when it cannot, with the system's reason in `error`.
  static std::optional<ReplacingFile> Create(std::string_view ansiTarget, std::string& error);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // False on any write failure; later writes and Commit then fail too.
  bool Write(std::string_view bytes);
  // Flushes, closes and renames over the target. False when any of it
  // fails; the target then is as it was.
  bool Commit();
  // The system's reason for the last failure.
  const std::string& Error() const { return error_; }
  // Removes the temporary file and leaves the target as it was.
  void Discard();

 private:
  ReplacingFile(int fd, std::string tempPath, std::string targetPath);
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
  std::string tempPath_;    // native paths
  std::string targetPath_;
};

}  // namespace decklist
