// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace trackmeta {

namespace {

// The cache of the last source that ended on this thread: files read one
// after another take it over instead of allocating and freeing one each.
struct SpareCache {
  std::unique_ptr<uint8_t[]> buffer;
  size_t capacity = 0;
};
thread_local SpareCache tSpareCache;

}  // namespace

FileByteSource::~FileByteSource() {
  if (!cache_) return;
  if (buffers_ != nullptr) {
    if (cacheCapacity_ > buffers_->cacheCapacity) {
      buffers_->cache = std::move(cache_);
      buffers_->cacheCapacity = cacheCapacity_;
    }
    return;
  }
  SpareCache& spare = tSpareCache;  // (each mention of a thread's variable costs a look-up)
  if (cacheCapacity_ > spare.capacity) {
    spare.buffer = std::move(cache_);
    spare.capacity = cacheCapacity_;
  }
}

std::optional<FileByteSource> FileByteSource::Open(std::string_view ansiPath, size_t cacheSize,
                                                   ReadBuffers* buffers) {
  // Built where it is returned, its file opened in place: a source moved
  // costs its cache hand-over, a file moved its identity.
  std::optional<FileByteSource> result(std::in_place, Owning{}, cacheSize, buffers);
  platform::AnsiFile& file = result->owned_;
  bool opened = false;
  if (buffers != nullptr) {
    opened = file.OpenInPlace(ansiPath, platform::OpenMode::Read, buffers->nativePath);
  } else if (auto own = platform::AnsiFile::Open(ansiPath, platform::OpenMode::Read)) {
    file = std::move(*own);
    opened = true;
  }
  const int64_t size = opened ? file.Size() : -1;
  if (size < 0) {
    result.reset();
    return result;
  }
  result->size_ = size;
  return result;
}

FileByteSource::FileByteSource(Owning, size_t cacheSize, ReadBuffers* buffers)
    : cacheSize_(std::max<size_t>(cacheSize, 1)), buffers_(buffers) {}

FileByteSource::FileByteSource(platform::AnsiFile& file, size_t cacheSize, int64_t limit)
    : borrowed_(&file),
      // With a limit the file is not asked for its size (a system call);
      // reads past its end come back short all the same.
      size_(limit != kNoLimit ? std::max<int64_t>(limit, 0) : std::max<int64_t>(file.Size(), 0)),
      cacheSize_(std::max<size_t>(cacheSize, 1)) {}

size_t FileByteSource::ReadFromFile(int64_t offset, uint8_t* out, size_t count) {
  // A file of its own is read where asked; a borrowed one is left at the
  // position after the read, as its owner may expect.
  int64_t n;
  if (borrowed_ == nullptr) {
    n = owned_.ReadAt(offset, out, count);
  } else {
    n = borrowed_->Seek(offset) ? borrowed_->Read(out, count) : -1;
  }
  if (n < 0) {
    lastReadFailed_ = true;
    return 0;
  }
  return static_cast<size_t>(n);
}

bool FileByteSource::Holds(int64_t offset, size_t count) const {
  return offset >= cacheOffset_ && offset + static_cast<int64_t>(count) <= cacheOffset_ + static_cast<int64_t>(cached_);
}

void FileByteSource::AllocateCache() {
  // Room for the growth a hint from the start may ask, so that it copies
  // nothing.
  const size_t wanted = cacheSize_ + kMaxStartGrowth;
  if (buffers_ != nullptr) {
    if (buffers_->cache && buffers_->cacheCapacity >= wanted) {
      cache_ = std::move(buffers_->cache);
      cacheCapacity_ = std::exchange(buffers_->cacheCapacity, 0);
      return;
    }
  } else if (SpareCache& spare = tSpareCache; spare.buffer && spare.capacity >= wanted) {
    cache_ = std::move(spare.buffer);
    cacheCapacity_ = std::exchange(spare.capacity, 0);
    return;
  }
  cacheCapacity_ = wanted;
  cache_ = std::make_unique_for_overwrite<uint8_t[]>(cacheCapacity_);
}

void FileByteSource::ReadStart(size_t bytes) {
  if (cache_) return;
  AllocateCache();
  const auto want = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(std::clamp(bytes, cacheSize_, cacheSize_ + kMaxStartGrowth)), size_));
  cacheOffset_ = 0;
  cached_ = ReadFromFile(0, cache_.get(), want);
  lastReadFailed_ = false;
}

std::span<const uint8_t> FileByteSource::Cached(int64_t offset, size_t count) {
  if (!Holds(offset, count)) {
    if (!cache_) AllocateCache();
    const auto block = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(cacheSize_), size_ - offset));
    cacheOffset_ = offset;
    cached_ = ReadFromFile(offset, cache_.get(), block);
  }
  const auto start = static_cast<size_t>(offset - cacheOffset_);
  if (start >= cached_) return {};
  return {cache_.get() + start, std::min(count, cached_ - start)};
}

size_t FileByteSource::ReadAt(int64_t offset, uint8_t* out, size_t count) {
  lastReadFailed_ = false;
  if (offset < 0 || offset >= size_ || count == 0) return 0;
  count = static_cast<size_t>(std::min<uint64_t>(count, static_cast<uint64_t>(size_ - offset)));
  if (count > cacheSize_ && !Holds(offset, count)) return ReadFromFile(offset, out, count);
  const std::span<const uint8_t> cached = Cached(offset, count);
  if (!cached.empty()) std::memcpy(out, cached.data(), cached.size());
  return cached.size();
}

std::span<const uint8_t> FileByteSource::Peek(int64_t offset, size_t count, std::vector<uint8_t>& scratch) {
  lastReadFailed_ = false;
  if (offset < 0 || offset >= size_ || count == 0) return {};
  count = static_cast<size_t>(std::min<uint64_t>(count, static_cast<uint64_t>(size_ - offset)));
  // Most peeks land in the block held.
  if (Holds(offset, count)) return {cache_.get() + (offset - cacheOffset_), count};
  if (count > cacheSize_) return ByteSource::Peek(offset, count, scratch);
  return Cached(offset, count);
}

std::span<const uint8_t> FileByteSource::Held(int64_t offset, size_t count) {
  if (!cache_ || offset < 0 || !Holds(offset, count)) return {};
  return {cache_.get() + (offset - cacheOffset_), count};
}

std::span<const uint8_t> FileByteSource::HeldFrom(int64_t offset) {
  if (!cache_ || offset < cacheOffset_ || offset >= cacheOffset_ + static_cast<int64_t>(cached_)) return {};
  const auto start = static_cast<size_t>(offset - cacheOffset_);
  return {cache_.get() + start, cached_ - start};
}

void FileByteSource::WillReadFromStartTo(int64_t end) {
  end = std::min(end, size_);
  if (cache_ == nullptr || cacheOffset_ != 0 || cached_ < cacheSize_ || end <= static_cast<int64_t>(cached_) ||
      end - static_cast<int64_t>(cached_) > static_cast<int64_t>(kMaxStartGrowth))
    return;
  const auto want = static_cast<size_t>(end);
  if (want > cacheCapacity_) {
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(want);
    std::memcpy(grown.get(), cache_.get(), cached_);
    cache_ = std::move(grown);
    cacheCapacity_ = want;
  }
  // A failed hint is no failed read: the reads it was for will tell.
  const bool failedBefore = lastReadFailed_;
  cached_ += ReadFromFile(static_cast<int64_t>(cached_), cache_.get() + cached_, want - cached_);
  lastReadFailed_ = failedBefore;
}

}  // namespace trackmeta
