// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input/output floor of reading a track's tags: open the file, fstat it,
// read the bytes any reader of its format must touch, close it. Which bytes
// those are is worked out from the file's content before the timing starts
// (a real reader must first find them), so the floor is a lower bound:
//   MP3  the ID3v2 tag's frames (its padding too when that is short) and
//        the first frame-search window behind the tag, and the 128 bytes
//        where an ID3v1 tag would be;
//   Ogg  everything up to the end of the comment fields, and the last page;
//   WMA  the ASF header object;
//   WAV  the 44-byte header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The bytes [offset, offset + length) of a file.
struct ByteRange {
  int64_t offset = 0;
  int64_t length = 0;
};

// The ranges of one file, each read by one pread, in order.
struct FloorPlan {
  std::string path;
  std::vector<ByteRange> ranges;
};

namespace floor_detail {

inline uint64_t LittleEndian(std::string_view bytes, size_t at, size_t count) {
  uint64_t value = 0;
  if (at > bytes.size() || bytes.size() - at < count) return 0;
  for (size_t i = count; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

inline uint8_t ByteAt(std::string_view bytes, size_t at) {
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
}

// Bytes an ID3v2 tag at the start takes, header and footer included.
inline int64_t ID3v2Size(std::string_view bytes) {
  if (bytes.substr(0, 3) != "ID3" || bytes.size() < 10) return 0;
  int64_t body = 0;
  for (size_t i = 6; i < 10; ++i) body = body * 128 + (ByteAt(bytes, i) & 0x7F);
  const int64_t size = 10 + body + ((ByteAt(bytes, 5) & 0x10) != 0 ? 10 : 0);
  return size <= static_cast<int64_t>(bytes.size()) ? size : 0;
}

inline int64_t Clamp(std::string_view bytes, int64_t end) {
  return std::min<int64_t>(end, static_cast<int64_t>(bytes.size()));
}

// Offset just behind the last frame of an ID3v2.3 or 2.4 tag of `tagSize`
// bytes at the start: where its padding begins, which no reader need read.
inline int64_t ID3v2FramesEnd(std::string_view bytes, int64_t tagSize) {
  const bool syncsafe = ByteAt(bytes, 3) == 4;
  int64_t pos = 10;
  while (pos + 10 <= tagSize && ByteAt(bytes, static_cast<size_t>(pos)) >= 'A') {
    int64_t size = 0;
    for (size_t i = 4; i < 8; ++i)
      size = size * (syncsafe ? 128 : 256) + ByteAt(bytes, static_cast<size_t>(pos) + i);
    pos += 10 + size;
  }
  return std::min(pos, tagSize);
}

// Offset just behind the last field of the Vorbis comment header.
inline int64_t OggCommentsEnd(std::string_view bytes) {
  const auto firstPage = static_cast<size_t>(ID3v2Size(bytes));
  const size_t secondPage = firstPage + 27 + ByteAt(bytes, firstPage + 26) + 30;
  size_t pos = secondPage + 27 + ByteAt(bytes, secondPage + 26) + 7;  // behind "\x03vorbis"
  pos += 4 + LittleEndian(bytes, pos, 4);                              // vendor
  const uint64_t fields = LittleEndian(bytes, pos, 4);
  pos += 4;
  for (uint64_t i = 0; i < fields && pos < bytes.size(); ++i) pos += 4 + LittleEndian(bytes, pos, 4);
  return Clamp(bytes, static_cast<int64_t>(pos));
}

}  // namespace floor_detail

// The plan for a file of the given extension (".mp3", ".ogg", ".wma", ".wav").
inline FloorPlan PlanFloor(const std::string& path, const std::string& extension, std::string_view bytes) {
  using namespace floor_detail;
  constexpr int64_t kFrameSearchWindow = 3458;
  constexpr int64_t kID3v1Size = 128;
  const auto size = static_cast<int64_t>(bytes.size());
  // Padding shorter than this is cheaper to read through than to skip
  // with a read of its own (a system call costs what copying about 5 KB
  // from the page cache does).
  constexpr int64_t kPaddingWorthSkipping = 4096;
  FloorPlan plan{path, {}};
  if (extension == ".mp3") {
    const int64_t tagSize = ID3v2Size(bytes);
    const int64_t framesEnd = tagSize > 0 ? ID3v2FramesEnd(bytes, tagSize) : 0;
    const int64_t windowEnd = Clamp(bytes, tagSize + kFrameSearchWindow);
    if (tagSize - framesEnd < kPaddingWorthSkipping) {
      plan.ranges.push_back({0, windowEnd});
    } else {
      plan.ranges.push_back({0, framesEnd});
      plan.ranges.push_back({tagSize, windowEnd - tagSize});
    }
    plan.ranges.push_back({std::max<int64_t>(0, size - kID3v1Size), std::min(size, kID3v1Size)});
  } else if (extension == ".ogg") {
    plan.ranges.push_back({0, OggCommentsEnd(bytes)});
    const size_t lastPage = bytes.rfind("OggS");
    if (lastPage != std::string_view::npos)
      plan.ranges.push_back({static_cast<int64_t>(lastPage), size - static_cast<int64_t>(lastPage)});
  } else if (extension == ".wma") {
    plan.ranges.push_back({0, Clamp(bytes, static_cast<int64_t>(LittleEndian(bytes, 16, 8)))});
  } else {
    plan.ranges.push_back({0, Clamp(bytes, 44)});
  }
  return plan;
}

// One floor read of a planned file; false when the file cannot be opened or
// gives fewer bytes than planned.
inline bool ReadFloor(const FloorPlan& plan, std::vector<char>& buffer) {
  const int fd = ::open(plan.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  for (const ByteRange& range : plan.ranges) {
    if (!ok || range.length == 0) continue;
    buffer.resize(std::max(buffer.size(), static_cast<size_t>(range.length)));
    ok = ::pread(fd, buffer.data(), static_cast<size_t>(range.length), range.offset) == range.length;
  }
  ::close(fd);
  return ok;
}

}  // namespace bench
