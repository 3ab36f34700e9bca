// SPDX-License-Identifier: GPL-3.0-or-later
#include "WmaStreamInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "Bytes.h"
#include "Errors.h"
#include "platform/AnsiFile.h"

namespace trackmeta {
namespace {

using AsfGuid = std::array<uint8_t, 16>;

// A GUID in ASF byte order: the first three fields little-endian, the last
// eight bytes as written.
constexpr AsfGuid MakeAsfGuid(uint32_t d1, uint16_t d2, uint16_t d3, std::array<uint8_t, 8> d4) {
  AsfGuid g{};
  for (int i = 0; i < 4; ++i) g[i] = static_cast<uint8_t>(d1 >> (8 * i));
  for (int i = 0; i < 2; ++i) g[4 + i] = static_cast<uint8_t>(d2 >> (8 * i));
  for (int i = 0; i < 2; ++i) g[6 + i] = static_cast<uint8_t>(d3 >> (8 * i));
  for (int i = 0; i < 8; ++i) g[8 + i] = d4[i];
  return g;
}

static constexpr AsfGuid kHeaderObject =
    MakeAsfGuid(0x75B22630, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
static constexpr AsfGuid kStreamPropertiesObject =
    MakeAsfGuid(0xB7DC0791, 0xA9B7, 0x11CF, {0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65});

// Header Object: GUID, 64-bit size (skipped), object count, two reserved bytes.
constexpr int64_t kObjectCountOffset = 24;
constexpr int64_t kFirstObjectOffset = 30;
// Every object starts with its GUID and 64-bit size; the walk reads the
// GUID and the size's low half.
constexpr size_t kObjectHeaderRead = 20;
constexpr uint32_t kObjectHeaderSize = 24;
// In a Stream Properties Object, the WAVEFORMATEX channel count, sample
// rate and average byte rate (read, not used).
constexpr int64_t kChannelsOffset = 80;
constexpr size_t kAudioFormatRead = 10;
// The file is read through one cached block of this size; it holds the
// objects at the start of a usual header.
constexpr size_t kReadCacheSize = 4096;

}  // namespace

std::optional<WmaStreamProperties> WalkAsfHeader(ByteSource& source) {
  AsfGuid guid{};
  if (!source.ReadExactAt(0, guid)) return std::nullopt;
  if (guid != kHeaderObject) return WmaStreamProperties{};

  std::array<uint8_t, 4> countField{};
  if (!source.ReadExactAt(kObjectCountOffset, countField)) return std::nullopt;
  const auto count = static_cast<int32_t>(bytes::U32LE(countField.data()));

  WmaStreamProperties found;
  int64_t position = kFirstObjectOffset;
  for (int32_t i = 0; i < count; ++i) {
    std::array<uint8_t, kObjectHeaderRead> header{};
    if (!source.ReadExactAt(position, header)) return std::nullopt;
    const uint32_t size = bytes::U32LE(header.data() + 16);
    if (size < kObjectHeaderSize || size > source.Size() - position) break;

    if (std::equal(kStreamPropertiesObject.begin(), kStreamPropertiesObject.end(), header.begin())) {
      std::array<uint8_t, kAudioFormatRead> format{};
      if (!source.ReadExactAt(position + kChannelsOffset, format)) return std::nullopt;
      found.channels = bytes::U16LE(format.data());
      found.sampleRate = static_cast<int32_t>(bytes::U32LE(format.data() + 2));
    }
    position += size;
  }
  return found;
}

std::optional<WmaStreamProperties> WalkAsfHeader(std::span<const uint8_t> bytes) {
  MemoryByteSource source(bytes);
  return WalkAsfHeader(source);
}

namespace {

// A file's first bytes from memory, the rest from the file, opened at the
// first read that needs it.
class FirstBytesThenFile final : public ByteSource {
 public:
  FirstBytesThenFile(std::span<const uint8_t> firstBytes, int64_t fileSize, std::string_view ansiPath)
      : first_(firstBytes), size_(fileSize), path_(ansiPath) {}
  int64_t Size() const override { return size_; }
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count) override {
    failed_ = false;
    if (offset < 0 || offset >= size_ || count == 0) return 0;
    if (static_cast<uint64_t>(offset) + count <= first_.size()) {
      std::memcpy(out, first_.data() + offset, count);
      return count;
    }
    if (!rest_) rest_ = FileByteSource::Open(path_, kReadCacheSize);
    if (!rest_) {
      failed_ = true;
      return 0;
    }
    const int64_t end = std::min<int64_t>(size_, offset + static_cast<int64_t>(count));
    const size_t delivered = rest_->ReadAt(offset, out, static_cast<size_t>(end - offset));
    failed_ = rest_->LastReadFailed();
    return delivered;
  }
  bool LastReadFailed() const override { return failed_; }

 private:
  std::span<const uint8_t> first_;
  int64_t size_;
  std::string_view path_;
  std::optional<FileByteSource> rest_;
  bool failed_ = false;
};

void Deliver(const std::optional<WmaStreamProperties>& found, int32_t& sampleRate, uint16_t& channels) {
  if (!found) throw StreamReadError();
  sampleRate = found->sampleRate;
  channels = found->channels;
}

}  // namespace

void ReadWmaStreamInfo(std::span<const uint8_t> firstBytes, int64_t fileSize, std::string_view ansiPath,
                       int32_t& sampleRate, uint16_t& channels) {
  FirstBytesThenFile source(firstBytes, fileSize, ansiPath);
  Deliver(WalkAsfHeader(source), sampleRate, channels);
}

void ReadWmaStreamInfo(std::string_view ansiPath, int32_t& sampleRate, uint16_t& channels, ReadIdentity* identity) {
  std::optional<platform::AnsiFile> file = platform::AnsiFile::Open(ansiPath, platform::OpenMode::Read);
  if (!file) throw CannotOpenFile(std::string(ansiPath));
  if (identity != nullptr) *identity = file->IdentityAtOpen();
  // A file whose size cannot be read offers no bytes, so the walk's first
  // read comes up short and raises the read error.
  FileByteSource source(*file, kReadCacheSize);
  Deliver(WalkAsfHeader(source), sampleRate, channels);
}

}  // namespace trackmeta
