// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "trackmeta/testsupport/FailingByteSource.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

using trackmeta::ByteSource;
using trackmeta::FileByteSource;
using trackmeta::MemoryByteSource;

constexpr size_t kFileSize = 1000;
constexpr size_t kSmallCache = 64;

// Bytes that do not repeat within a block, so that data from a wrong offset
// shows.
std::vector<uint8_t> Pattern() {
  std::vector<uint8_t> bytes(kFileSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

class ByteSourceTest : public testing::Test {
 protected:
  ByteSourceTest() { testsupport::WriteFileBytes(path_, bytes_); }

  platform::AnsiFile OpenFile() const {
    auto file = platform::AnsiFile::Open(path_, platform::OpenMode::Read);
    EXPECT_TRUE(file.has_value());
    return file ? std::move(*file) : platform::AnsiFile{};
  }

  // The bytes [offset, offset + count) clipped to `size`, as a source must
  // give them.
  std::vector<uint8_t> Expected(int64_t offset, size_t count, int64_t size) const {
    if (offset < 0 || offset >= size) return {};
    const auto end = static_cast<size_t>(std::min<int64_t>(size, offset + static_cast<int64_t>(count)));
    return {bytes_.begin() + offset, bytes_.begin() + static_cast<int64_t>(end)};
  }

  std::vector<uint8_t> Read(ByteSource& source, int64_t offset, size_t count) const {
    std::vector<uint8_t> out(count, 0xEE);
    out.resize(source.ReadAt(offset, out.data(), out.size()));
    return out;
  }

  testsupport::TempDir dir_;
  std::string path_ = dir_.File("bytes.bin");
  std::vector<uint8_t> bytes_ = Pattern();
};

struct ReadCase {
  const char* name;
  int64_t offset;
  size_t count;
};

// In order: the reads run one after the other on the same source, so the
// cached ones also check the refills between them.
constexpr ReadCase kReads[] = {
    {"first bytes", 0, 10},
    {"inside the cached block", 20, 30},
    {"across the block's end", 60, 10},
    {"back before the block", 5, 4},
    {"one whole block", 200, kSmallCache},
    {"larger than the cache", 100, 300},
    {"running past the end", 995, 10},
    {"last byte", 999, 1},
    {"at the end", 1000, 1},
    {"after the end", 5000, 4},
    {"negative offset", -1, 4},
    {"nothing asked", 10, 0},
    {"whole input", 0, 2000},
};

TEST_F(ByteSourceTest, EverySourceGivesTheSameBytesForTheSameReads) {
  MemoryByteSource memory(bytes_);
  platform::AnsiFile borrowedFile = OpenFile();
  FileByteSource borrowed(borrowedFile, kSmallCache);
  auto owned = FileByteSource::Open(path_, kSmallCache);
  ASSERT_TRUE(owned.has_value());
  // Reads only, so that Peek is the one every source inherits.
  trackmeta::testing::FailingByteSource readsOnly(std::string(bytes_.begin(), bytes_.end()), INT64_MAX);
  ByteSource* sources[] = {&memory, &borrowed, &*owned, &readsOnly};
  for (ByteSource* source : sources) {
    EXPECT_EQ(source->Size(), static_cast<int64_t>(kFileSize));
    for (const ReadCase& c : kReads) {
      EXPECT_EQ(Read(*source, c.offset, c.count), Expected(c.offset, c.count, kFileSize)) << c.name;
      std::vector<uint8_t> scratch;
      const std::span<const uint8_t> peeked = source->Peek(c.offset, c.count, scratch);
      EXPECT_EQ(std::vector<uint8_t>(peeked.begin(), peeked.end()), Expected(c.offset, c.count, kFileSize))
          << "peek: " << c.name;
    }
  }
}

// A reader's hint that it will read from the start to some offset reads the
// rest of that stretch in one go: what it read is what reads of that range
// give, even once the file has changed (nothing there is read again); past
// it the file is read as before.
TEST_F(ByteSourceTest, AHintFromTheStartReadsThatFarInOneGo) {
  auto source = FileByteSource::Open(path_, kSmallCache);
  ASSERT_TRUE(source.has_value());
  ASSERT_EQ(Read(*source, 0, 10), Expected(0, 10, kFileSize));
  source->WillReadFromStartTo(600);
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    const std::string zeros(kFileSize, '\0');
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  EXPECT_EQ(Read(*source, 0, 600), Expected(0, 600, kFileSize));
  EXPECT_EQ(Read(*source, 300, 200), Expected(300, 200, kFileSize));
  std::vector<uint8_t> scratch;
  const std::span<const uint8_t> peeked = source->Peek(590, 10, scratch);
  EXPECT_EQ(std::vector<uint8_t>(peeked.begin(), peeked.end()), Expected(590, 10, kFileSize));
  EXPECT_EQ(Read(*source, 700, 10), std::vector<uint8_t>(10, 0));
}

// Reading the start before the first read takes that stretch in one go
// (at least a block, at most the growth a hint may ask): later reads of it
// give those bytes, even once the file has changed.
TEST_F(ByteSourceTest, ReadingTheStartFirstTakesThatStretchInOneGo) {
  struct Case {
    const char* name;
    size_t asked;
    size_t taken;
  };
  const Case cases[] = {
      {"nothing asked: one block", 0, kSmallCache},
      {"more than a block", 700, 700},
      {"past the file's end", 5000, kFileSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFileBytes(path_, bytes_);
    auto source = FileByteSource::Open(path_, kSmallCache);
    ASSERT_TRUE(source.has_value());
    source->ReadStart(c.asked);
    testsupport::WriteFileBytes(path_, std::vector<uint8_t>(kFileSize, 0));
    EXPECT_EQ(Read(*source, 0, c.taken), Expected(0, c.taken, kFileSize));
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> peeked = source->Peek(static_cast<int64_t>(c.taken) - 10, 10, scratch);
    EXPECT_EQ(std::vector<uint8_t>(peeked.begin(), peeked.end()), Expected(static_cast<int64_t>(c.taken) - 10, 10, kFileSize));
    if (c.taken < kFileSize) {
      EXPECT_EQ(Read(*source, static_cast<int64_t>(c.taken), 4), std::vector<uint8_t>(4, 0));
    }
  }
}

// Held gives bytes only where the source has them in memory without a
// read: all of a buffer, the cached block of a file, nothing of a plain
// source.
TEST_F(ByteSourceTest, HeldBytesAreOnlyThoseInMemory) {
  MemoryByteSource memory(bytes_);
  EXPECT_EQ(std::vector<uint8_t>(memory.Held(10, 990).begin(), memory.Held(10, 990).end()),
            Expected(10, 990, kFileSize));
  EXPECT_TRUE(memory.Held(10, 991).empty());
  EXPECT_TRUE(memory.Held(-1, 4).empty());

  auto file = FileByteSource::Open(path_, kSmallCache);
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(file->Held(0, 4).empty());  // nothing read yet
  ASSERT_EQ(Read(*file, 100, 4), Expected(100, 4, kFileSize));
  const std::span<const uint8_t> held = file->Held(110, 20);
  EXPECT_EQ(std::vector<uint8_t>(held.begin(), held.end()), Expected(110, 20, kFileSize));
  EXPECT_TRUE(file->Held(100, kSmallCache + 1).empty());  // past the block
  EXPECT_TRUE(file->Held(99, 4).empty());

  trackmeta::testing::FailingByteSource plain(std::string(bytes_.begin(), bytes_.end()), INT64_MAX);
  EXPECT_TRUE(plain.Held(0, 4).empty());
}

TEST_F(ByteSourceTest, ManySmallReadsThroughTheCacheMatchTheFile) {
  auto source = FileByteSource::Open(path_, kSmallCache);
  ASSERT_TRUE(source.has_value());
  // Forward, backward and block-straddling reads in a fixed pseudo-random order.
  uint32_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 1103515245u + 12345u;
    const int64_t offset = static_cast<int64_t>((state >> 8) % (kFileSize + 20));
    const size_t count = (state >> 4) % (kSmallCache + 8);
    ASSERT_EQ(Read(*source, offset, count), Expected(offset, count, kFileSize)) << offset << "+" << count;
  }
}

TEST_F(ByteSourceTest, LimitCutsReadsShortAndNothingPastItIsRead) {
  constexpr int64_t kLimit = 100;
  platform::AnsiFile file = OpenFile();
  FileByteSource source(file, 4096, kLimit);
  EXPECT_EQ(source.Size(), kLimit);
  EXPECT_EQ(Read(source, 0, 10), Expected(0, 10, kLimit));
  // The block read stopped at the limit although the cache could hold more.
  EXPECT_EQ(file.Position(), kLimit);
  EXPECT_EQ(Read(source, 90, 20), Expected(90, 20, kLimit));
  EXPECT_TRUE(Read(source, kLimit, 1).empty());
  EXPECT_EQ(Read(source, 0, 5000), Expected(0, 5000, kLimit));  // larger than the cache
  EXPECT_EQ(file.Position(), kLimit);
}

TEST_F(ByteSourceTest, LimitBeyondTheFileOrBelowZero) {
  platform::AnsiFile file = OpenFile();
  FileByteSource beyond(file, kSmallCache, 5000);
  EXPECT_EQ(beyond.Size(), 5000);  // the file is not asked for its size
  EXPECT_EQ(Read(beyond, 990, 20), Expected(990, 20, kFileSize));
  EXPECT_TRUE(Read(beyond, 1000, 20).empty());
  EXPECT_TRUE(Read(beyond, 2000, 2000).empty());
  EXPECT_FALSE(beyond.LastReadFailed());
  FileByteSource negative(file, kSmallCache, -5);
  EXPECT_EQ(negative.Size(), 0);
  EXPECT_TRUE(Read(negative, 0, 1).empty());
}

TEST_F(ByteSourceTest, BorrowedFileStaysOpenAndOwnedFileMovesWithTheSource) {
  platform::AnsiFile file = OpenFile();
  {
    FileByteSource borrowed(file, kSmallCache);
    EXPECT_EQ(Read(borrowed, 0, 4), Expected(0, 4, kFileSize));
  }
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.ReadAt(10, 4), Expected(10, 4, kFileSize));

  auto opened = FileByteSource::Open(path_, kSmallCache);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(Read(*opened, 0, 4), Expected(0, 4, kFileSize));
  // A moved source keeps its own file and cache.
  FileByteSource moved = std::move(*opened);
  EXPECT_EQ(Read(moved, 2, 4), Expected(2, 4, kFileSize));
  EXPECT_EQ(Read(moved, 500, 4), Expected(500, 4, kFileSize));

  EXPECT_FALSE(FileByteSource::Open(dir_.File("missing.bin"), kSmallCache).has_value());
  EXPECT_FALSE(FileByteSource::Open(dir_.Path().string(), kSmallCache).has_value());  // a folder
}

TEST_F(ByteSourceTest, InputOutputFailureIsToldApartFromTheEnd) {
  platform::AnsiFile file = OpenFile();
  FileByteSource source(file, kSmallCache);
  EXPECT_EQ(Read(source, 0, 4), Expected(0, 4, kFileSize));
  EXPECT_FALSE(source.LastReadFailed());
  EXPECT_TRUE(Read(source, 2000, 4).empty());
  EXPECT_FALSE(source.LastReadFailed());  // the end is no failure

  file.Close();
  // Still served from the cache.
  EXPECT_EQ(Read(source, 1, 4), Expected(1, 4, kFileSize));
  EXPECT_FALSE(source.LastReadFailed());
  // A refill and a read larger than the cache both meet the closed file.
  EXPECT_TRUE(Read(source, 300, 4).empty());
  EXPECT_TRUE(source.LastReadFailed());
  EXPECT_TRUE(Read(source, 0, 500).empty());
  EXPECT_TRUE(source.LastReadFailed());
  // The failed refill left nothing cached.
  EXPECT_TRUE(Read(source, 1, 4).empty());
  EXPECT_TRUE(source.LastReadFailed());
}

}  // namespace

namespace {

// A reader's own buffers serve one file after another: each source reads
// its own file's bytes only, takes the cache the last one gave back and
// gives it back in turn.
TEST_F(ByteSourceTest, AReadersBuffersServeOneFileAfterAnother) {
  trackmeta::ReadBuffers buffers;
  const std::string shortPath = dir_.File("short.bin");
  testsupport::WriteFileBytes(shortPath, std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + 100));
  const uint8_t* cache = nullptr;
  for (const auto& [path, size] :
       {std::pair{path_, kFileSize}, std::pair{shortPath, size_t{100}}, std::pair{path_, kFileSize}}) {
    SCOPED_TRACE(path);
    {
      auto source = FileByteSource::Open(path, kSmallCache, &buffers);
      ASSERT_TRUE(source.has_value());
      source->ReadStart(kFileSize);
      EXPECT_EQ(Read(*source, 0, kFileSize), Expected(0, kFileSize, static_cast<int64_t>(size)));
      EXPECT_EQ(Read(*source, 90, 20), Expected(90, 20, static_cast<int64_t>(size)));
      EXPECT_EQ(buffers.cache, nullptr);  // in use
    }
    ASSERT_NE(buffers.cache, nullptr);
    if (cache != nullptr) {
      EXPECT_EQ(buffers.cache.get(), cache);
    }
    cache = buffers.cache.get();
  }
  EXPECT_EQ(buffers.nativePath, path_);  // the last file's
}

}  // namespace
