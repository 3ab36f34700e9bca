#include "id3/ID3v2FrameScan.h"

#include <algorithm>

#include "core/ByteSource.h"
#include "core/Bytes.h"
#include "id3/ID3v2Text.h"
#include "platform/AnsiFile.h"

namespace trackmeta::id3 {
namespace {

constexpr size_t kFrameHeaderSize22 = 6;
constexpr size_t kFrameHeaderSize23 = 10;
// Second flag byte of a 2.3 frame header: the data is compressed.
constexpr uint8_t kFrameFlagCompressed = 0x80;
// The tag is read through one cached block of this size, so that a scan
// over many small frames costs few system calls.
constexpr size_t kTagReadCacheSize = 8192;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsIdChar(char c) { return IsUpper(c) || (c >= '0' && c <= '9'); }
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

bool IsValidFrameId(std::string_view id) {
  return !id.empty() && IsUpper(id.front()) && std::all_of(id.begin(), id.end(), IsIdChar);
}

// The ID3v2.4 frame status flags in their ID3v2.3 positions (tag alter,
// file alter and read-only preservation).
uint8_t StatusFlags23From24(uint8_t flags24) {
  return static_cast<uint8_t>(((flags24 & 0x40) << 1) | ((flags24 & 0x20) << 1) |
                              ((flags24 & 0x10) << 1));
}

// The tag's bytes [offset, offset + count), fewer where the tag ends first.
// False on an input/output failure.
bool ReadTagBytes(FileByteSource& tag, int64_t offset, size_t count, std::string& out) {
  out.clear();
  if (offset < 0) return false;
  if (offset >= tag.Size()) return true;
  out.resize(static_cast<size_t>(std::min<uint64_t>(count, static_cast<uint64_t>(tag.Size() - offset))));
  out.resize(tag.ReadAt(offset, reinterpret_cast<uint8_t*>(out.data()), out.size()));
  return !tag.LastReadFailed();
}

class FrameScanner {
 public:
  FrameScanner(FileByteSource& tag, ID3v2TagArea& area, UnknownFrames unknown)
      : tag_(tag),
        area_(area),
        version_(MajorVersion(area.header)),
        layout22_(version_ == 2),
        collectUnknown_(unknown == UnknownFrames::Collect && !layout22_),
        framesEnd_(area.tagSize - ((HeaderFlags(area.header) & kFlagFooter) ? kFooterSize : 0)) {}

  void Run() {
    int64_t pos = kTagHeaderSize;
    if (!layout22_ && (HeaderFlags(area_.header) & kFlagExtendedHeader)) {
      std::string sizeBytes;
      if (!ReadTagBytes(tag_, pos, 4, sizeBytes) || sizeBytes.size() < 4) return;
      // 2.3 stores the size without its own four bytes, 2.4 as a syncsafe
      // number that includes them.
      pos += version_ == 3 ? 4 + int64_t{bytes::U32BE(Bytes(sizeBytes))}
                           : int64_t{SyncsafeValue(Bytes(sizeBytes))};
    }
    const size_t headerSize = layout22_ ? kFrameHeaderSize22 : kFrameHeaderSize23;
    std::string header;
    while (pos < framesEnd_) {
      if (!ReadTagBytes(tag_, pos, headerSize, header) || header.size() < headerSize) return;
      if (!IsUpper(header.front())) return;  // padding, footer or garbage
      const int64_t dataStart = pos + static_cast<int64_t>(headerSize);
      const uint32_t size = FrameSize(header, dataStart);
      if (!TakeFrame(header, dataStart, size)) return;
      pos = dataStart + size;
    }
  }

 private:
  uint32_t FrameSize(const std::string& header, int64_t dataStart) {
    const uint8_t* h = Bytes(header);
    if (layout22_) return bytes::U24BE(h + 3);
    const uint32_t plain = bytes::U32BE(h + 4);
    if (version_ != 4) return plain;
    // 2.4 sizes are syncsafe, but some writers stored plain numbers; the
    // plain reading wins when the syncsafe one lands nowhere sensible.
    if (IsSyncsafe(h + 4)) {
      const uint32_t syncsafe = SyncsafeValue(h + 4);
      if (syncsafe == plain || LandsOnFrameBoundary(dataStart + syncsafe)) return syncsafe;
    }
    return plain;
  }

  // True at the end of the frames, on padding, or on a frame header.
  bool LandsOnFrameBoundary(int64_t pos) {
    if (pos == framesEnd_) return true;
    if (pos > framesEnd_) return false;
    std::string id;
    if (!ReadTagBytes(tag_, pos, 4, id) || id.empty()) return false;
    return id.front() == '\0' || (id.size() == 4 && IsValidFrameId(id));
  }

  // False on an input/output failure.
  bool TakeFrame(const std::string& header, int64_t dataStart, uint32_t size) {
    const std::string_view id = std::string_view(header).substr(0, layout22_ ? 3 : 4);
    if (const auto known = FindKnownFrame(id, layout22_)) {
      return TakeKnownFrame(*known, header, dataStart, size);
    }
    if (collectUnknown_ && IsValidFrameId(id)) return CarryFrame(header, dataStart, size);
    return true;
  }

  bool TakeKnownFrame(KnownFrame frame, const std::string& header, int64_t dataStart,
                      uint32_t size) {
    if (!layout22_ && (static_cast<uint8_t>(header[9]) & kFrameFlagCompressed)) return true;
    if (dataStart >= framesEnd_) return true;
    // Whole text, bounded by the tag.
    const int64_t length = std::min<int64_t>(size, framesEnd_ - dataStart);
    std::string data;
    if (!ReadTagBytes(tag_, dataStart, static_cast<size_t>(length), data)) return false;
    if (!data.empty() && IsKnownEncoding(static_cast<uint8_t>(data.front()))) {
      area_.known[frame] = std::move(data);
    }
    return true;
  }

  bool CarryFrame(const std::string& header, int64_t dataStart, uint32_t size) {
    if (dataStart + size > framesEnd_) return true;  // a cut frame is not carried
    std::string frameHeader = header;
    if (version_ == 4) {
      // Frames with format flags (compression, encryption, grouping,
      // unsynchronisation, data length) have no 2.3 form.
      if (header[9] != 0) return true;
      bytes::PutU32BE(reinterpret_cast<uint8_t*>(frameHeader.data()) + 4, size);
      frameHeader[8] = static_cast<char>(StatusFlags23From24(static_cast<uint8_t>(header[8])));
    }
    std::string data;
    if (!ReadTagBytes(tag_, dataStart, size, data) || data.size() != size) return false;
    area_.carried += frameHeader;
    area_.carried += data;
    return true;
  }

  FileByteSource& tag_;
  ID3v2TagArea& area_;
  const uint8_t version_;
  const bool layout22_;
  const bool collectUnknown_;
  const int64_t framesEnd_;
};

}  // namespace

std::optional<ID3v2TagArea> ReadID3v2TagArea(std::string_view fileName, UnknownFrames unknown) {
  auto file = platform::AnsiFile::Open(fileName, platform::OpenMode::Read);
  if (!file) return std::nullopt;
  return ReadID3v2TagArea(*file, unknown);
}

std::optional<ID3v2TagArea> ReadID3v2TagArea(platform::AnsiFile& file, UnknownFrames unknown) {
  ID3v2TagArea area;
  area.fileSize = file.Size();
  if (area.fileSize < kTagHeaderSize || !file.Seek(0) ||
      !file.ReadExact(area.header.data(), area.header.size())) {
    return std::nullopt;
  }
  if (!area.HasTag()) return area;
  area.tagSize = TagSizeFromHeader(area.header, area.fileSize);
  const uint8_t version = MajorVersion(area.header);
  if (area.tagSize == 0 || version < 2 || version > 4) return area;
  FileByteSource tag(file, kTagReadCacheSize, area.tagSize);
  FrameScanner(tag, area, unknown).Run();
  return area;
}

}  // namespace trackmeta::id3
