/*
 * Copies bytes at given offsets out of a memory buffer or a file. Small file reads go through one
 * cached block, which moves to the requested offset when it does not cover the request. Reads of
 * kCacheSize or more bypass the block and leave it as it was.
 */
#include "ByteSource.h"

#include <algorithm>
#include <cstring>

namespace trackmeta::ogg {

size_t MemoryByteSource::ReadAt(int64_t offset, uint8_t* out, size_t count) {
  if (offset < 0 || offset >= Size()) return 0;
  const size_t start = static_cast<size_t>(offset);
  const size_t n = std::min(count, bytes_.size() - start);
  std::memcpy(out, bytes_.data() + start, n);
  return n;
}

std::optional<FileByteSource> FileByteSource::Open(std::string_view ansiPath) {
  auto file = platform::AnsiFile::Open(ansiPath, platform::OpenMode::Read);
  if (!file) return std::nullopt;
  const int64_t size = file->Size();
  if (size < 0) return std::nullopt;
  return FileByteSource(std::move(*file), size);
}

size_t FileByteSource::ReadUncached(int64_t offset, uint8_t* out, size_t count) {
  if (!file_.IsOpen() || !file_.Seek(offset)) return 0;
  const int64_t n = file_.Read(out, count);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

size_t FileByteSource::ReadAt(int64_t offset, uint8_t* out, size_t count) {
  if (offset < 0 || offset >= size_ || count == 0) return 0;
  if (count >= kCacheSize) return ReadUncached(offset, out, count);
  const int64_t cacheEnd = cacheOffset_ + static_cast<int64_t>(cache_.size());
  // Clamped to the file size, so a request running past the end can still be served from the block
  // without a refill.
  const int64_t wantedEnd = std::min(offset + static_cast<int64_t>(count), size_);
  if (offset < cacheOffset_ || wantedEnd > cacheEnd) {
    // Refill so that the block starts at the requested offset.
    cache_.resize(kCacheSize);
    // Shrinking to the count read leaves the block empty after a failed read, and the start check
    // below then returns 0.
    cache_.resize(ReadUncached(offset, cache_.data(), kCacheSize));
    cacheOffset_ = offset;
  }
  const size_t start = static_cast<size_t>(offset - cacheOffset_);
  if (start >= cache_.size()) return 0;
  const size_t n = std::min(count, cache_.size() - start);
  std::memcpy(out, cache_.data() + start, n);
  return n;
}

}  // namespace trackmeta::ogg
