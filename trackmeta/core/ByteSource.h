// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random-access byte input for the format readers: a memory buffer (tests
// and fuzzing) or a file read through one cached block, so that a parse made
// of many small reads costs a few system calls. Reads at the end come back
// short, never past it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiFile.h"

namespace trackmeta {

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
  // The same, copied from what the source holds without a read where it
  // can; LastReadFailed then keeps the answer of the last read.
  bool CopyExactAt(int64_t offset, std::span<uint8_t> out) {
    const std::span<const uint8_t> held = Held(offset, out.size());
    if (held.size() != out.size()) return ReadExactAt(offset, out);
    std::copy(held.begin(), held.end(), out.begin());
    return true;
  }
  // True when the last ReadAt stopped at an input/output failure rather than
  // at the end of the input.
  virtual bool LastReadFailed() const { return false; }
  // Up to `count` bytes at `offset`, where the source holds them when it
  // can (no copy), otherwise read into `scratch`; valid until the next read.
  // Short or empty as ReadAt would be.
  virtual std::span<const uint8_t> Peek(int64_t offset, size_t count, std::vector<uint8_t>& scratch) {
    scratch.resize(count);
    scratch.resize(ReadAt(offset, scratch.data(), count));
    return scratch;
  }
  // The bytes [offset, offset + count) when the source holds them all in
  // memory now, without reading; empty otherwise. Valid until the next read.
  virtual std::span<const uint8_t> Held(int64_t offset, size_t count) {
    static_cast<void>(offset);
    static_cast<void>(count);
    return {};
  }
  // All the bytes from `offset` on that the source holds in memory now,
  // without reading (perhaps fewer than the input has); empty when it holds
  // none there. Valid until the next read.
  virtual std::span<const uint8_t> HeldFrom(int64_t offset) {
    static_cast<void>(offset);
    return {};
  }
  // A hint from a reader that has learnt how far from the start it will
  // read (a tag's size from its header): a source that reads in blocks
  // then reads the rest of that stretch in one go, and no more. Changes
  // nothing that ReadAt gives.
  virtual void WillReadFromStartTo(int64_t end) { static_cast<void>(end); }
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  // Defined here so that a walk over a buffer of known type inlines it.
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override {
    if (offset < 0 || offset >= Size() || count == 0) return 0;
    const size_t start = static_cast<size_t>(offset);
    const size_t n = std::min(count, bytes_.size() - start);
    std::memcpy(out, bytes_.data() + start, n);
    return n;
  }
  std::span<const uint8_t> Peek(int64_t offset, size_t count, std::vector<uint8_t>&) override {
    if (offset < 0 || offset >= Size()) return {};
    const auto start = static_cast<size_t>(offset);
    return bytes_.subspan(start, std::min(count, bytes_.size() - start));
  }
  std::span<const uint8_t> Held(int64_t offset, size_t count) override {
    if (offset < 0 || offset > Size() || count > bytes_.size() - static_cast<size_t>(offset)) return {};
    return bytes_.subspan(static_cast<size_t>(offset), count);
  }
  std::span<const uint8_t> HeldFrom(int64_t offset) override {
    if (offset < 0 || offset > Size()) return {};
    return bytes_.subspan(static_cast<size_t>(offset));
  }

 private:
  std::span<const uint8_t> bytes_;
};

// What a reader keeps from one file to the next, so that opening and
// reading one allocates nothing: the native path, and the block cache.
struct ReadBuffers {
  std::string nativePath;
  std::unique_ptr<uint8_t[]> cache;
  size_t cacheCapacity = 0;
};

class FileByteSource final : public ByteSource {
 public:
  static constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

  // Opens the file at an ANSI path and keeps it open for as long as the
  // source lives. nullopt when it cannot be opened or its size is unknown.
  // With `buffers`, its cache comes from there and goes back there, which
  // must outlive the source; otherwise from and to this thread's spare.
  static std::optional<FileByteSource> Open(std::string_view ansiPath, size_t cacheSize,
                                            ReadBuffers* buffers = nullptr);

  // Reads through a file the caller has open and keeps open while the source
  // is used. With a limit, only the first `limit` bytes are offered and
  // nothing past them is read; without one, the whole file (nothing when its
  // size is unknown).
  FileByteSource(platform::AnsiFile& file, size_t cacheSize, int64_t limit = kNoLimit);
  // For Open, which builds its result in place.
  class Owning {
    friend class FileByteSource;
    explicit Owning() = default;
  };
  // A source with no file yet, which Open opens in place.
  FileByteSource(Owning, size_t cacheSize, ReadBuffers* buffers);
  // Hands its cache on to the next source of its reader or this thread.
  ~FileByteSource() override;
  FileByteSource(FileByteSource&&) = default;
  FileByteSource& operator=(FileByteSource&&) = default;

  // The file's size; for a borrowed file with a limit, the limit (reads past
  // the file's end still come back short).
  int64_t Size() const override { return size_; }
  // Reads no larger than the cache go through it; a miss refills it with the
  // block that starts at the requested offset. Larger reads go to the file.
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override;
  bool LastReadFailed() const override { return lastReadFailed_; }
  // From the cache for a count no larger than it.
  std::span<const uint8_t> Peek(int64_t offset, size_t count, std::vector<uint8_t>& scratch) override;
  // What the cache holds.
  std::span<const uint8_t> Held(int64_t offset, size_t count) override;
  std::span<const uint8_t> HeldFrom(int64_t offset) override;
  // When the cache holds the file's start, it grows to `end` (by at most
  // kMaxStartGrowth bytes), reading only the bytes it lacks.
  void WillReadFromStartTo(int64_t end) override;
  static constexpr size_t kMaxStartGrowth = 8 * 1024;
  // Before the first read: reads the file's first `bytes` (at least one
  // block, at most kMaxStartGrowth more) into the cache in one go, for a
  // reader that expects to read that far from the start. Changes nothing
  // that ReadAt gives; a failure here is left for the reads to meet.
  void ReadStart(size_t bytes);
  // The file's identity when it was opened to be read.
  const std::optional<platform::FileIdentity>& Identity() const {
    return (borrowed_ != nullptr ? *borrowed_ : owned_).IdentityAtOpen();
  }

 private:
  platform::AnsiFile& File() { return borrowed_ != nullptr ? *borrowed_ : owned_; }
  // Reads directly from the file; records a failure.
  size_t ReadFromFile(int64_t offset, uint8_t* out, size_t count);
  bool Holds(int64_t offset, size_t count) const;
  void AllocateCache();
  // The cached bytes [offset, offset + count), refilling the cache when it
  // does not hold them all; `count` is within the cache and the file.
  std::span<const uint8_t> Cached(int64_t offset, size_t count);

  platform::AnsiFile owned_;
  platform::AnsiFile* borrowed_ = nullptr;
  int64_t size_ = 0;
  size_t cacheSize_ = 1;              // the block a miss reads
  size_t cacheCapacity_ = 0;          // of cache_: the block, or more for the start
  std::unique_ptr<uint8_t[]> cache_;  // allocated at the first cached read
  size_t cached_ = 0;                 // bytes of cache_ that hold file data
  int64_t cacheOffset_ = 0;
  bool lastReadFailed_ = false;
  ReadBuffers* buffers_ = nullptr;  // where the cache comes from; null: this thread's spare
};

// The identity of the file a read went through, for the caller to keep:
// nullopt when it could not be opened.
using ReadIdentity = std::optional<platform::FileIdentity>;

// Reads the file at an ANSI path through `reader.ReadFromSource`, over one
// file source with a cache of `cacheSize` bytes. A file that cannot be
// opened leaves `reader` in its fresh (reset) state and gives false. With
// `identity`, stores there the identity of the file read. `options` go to
// ReadFromSource after the source.
// With `buffers`, the reader's buffers serve the open and the read.
template <typename Reader, typename... Options>
bool ReadFileThroughSource(Reader& reader, std::string_view ansiPath, size_t cacheSize,
                           ReadIdentity* identity = nullptr, ReadBuffers* buffers = nullptr, Options... options) {
  std::optional<FileByteSource> source = FileByteSource::Open(ansiPath, cacheSize, buffers);
  if (identity != nullptr) *identity = source ? source->Identity() : std::nullopt;
  if (!source) {
    reader = Reader{};
    return false;
  }
  return reader.ReadFromSource(*source, options...);
}

}  // namespace trackmeta
