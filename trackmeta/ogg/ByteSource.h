#pragma once
// Random-access byte input for the Ogg reader: a file (read through a small
// cache, so a whole analysis costs a few system calls) or a memory buffer
// (tests and fuzzing). Reads at the end come back short, never past it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/AnsiFile.h"

namespace trackmeta::ogg {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t Size() const = 0;
  // Copies up to `count` bytes at `offset` into `out`; returns how many were
  // copied (fewer at the end of the input, 0 for an offset outside it).
  virtual size_t ReadAt(int64_t offset, uint8_t* out, size_t count) = 0;

  // True only when all of `out` could be filled.
  bool ReadExactAt(int64_t offset, std::span<uint8_t> out) {
    return ReadAt(offset, out.data(), out.size()) == out.size();
  }
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override;

 private:
  std::span<const uint8_t> bytes_;
};

class FileByteSource final : public ByteSource {
 public:
  // nullopt when the file cannot be opened for reading.
  static std::optional<FileByteSource> Open(std::string_view ansiPath);

  int64_t Size() const override { return size_; }
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override;
  void Close() { file_.Close(); }

 private:
  FileByteSource(platform::AnsiFile file, int64_t size) : file_(std::move(file)), size_(size) {}
  // Reads directly from the file, bypassing the cache.
  size_t ReadUncached(int64_t offset, uint8_t* out, size_t count);

  // Holds the first two pages of a usual file, or the whole end-of-file
  // search range, in one read.
  static constexpr size_t kCacheSize = 16 * 1024;
  platform::AnsiFile file_;
  int64_t size_ = 0;
  std::vector<uint8_t> cache_;
  int64_t cacheOffset_ = 0;
};

}  // namespace trackmeta::ogg
