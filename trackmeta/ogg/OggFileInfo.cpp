// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggFileInfo.h"

#include <algorithm>
#include <cstring>

#include "Bytes.h"
#include "ID3v2Header.h"
#include "OggHeaderPages.h"
#include "platform/AsciiText.h"

namespace trackmeta::ogg {
namespace {

constexpr std::string_view kIdentificationHeaderId{"\x01vorbis", 7};

// The end-of-file search for the last page: capture patterns starting from
// FileSize - 10 down to FileSize - 12060 are tested, the latest first.
constexpr int64_t kGranuleSearchNearEnd = 10;
constexpr int64_t kGranuleSearchFarEnd = 241 * 50 + 10;
constexpr size_t kGranuleOffsetInHeader = 6;
constexpr size_t kGranuleSize = 8;
constexpr size_t kGranuleSearchChunk = 4096;

bool StartsWith(std::span<const uint8_t> bytes, std::string_view id) {
  return bytes::HasTagAt(bytes, 0, id);
}

void RecordField(std::string_view trimmed, int64_t leading, StoredBytes item, TOggFileInfo& info) {
  StoredField field{{}, item, 0};
  if (const size_t equals = trimmed.find('='); equals != std::string_view::npos) {
    field.UpperName = platform::UpperCaseAscii(trimmed.substr(0, equals));
    field.NameLength = leading + static_cast<int64_t>(equals);
  }
  info.Fields.push_back(std::move(field));
}

// The latest place from `lastStart` down to 0 where "OggS" lies whole
// within `bytes`.
std::optional<size_t> LastCapturePattern(std::span<const uint8_t> bytes, size_t lastStart) {
  if (bytes.size() < 4) return std::nullopt;
  // Candidates are the places [0, end); each is found by its "O".
  size_t end = std::min(lastStart, bytes.size() - 4) + 1;
  while (end > 0) {
    const void* o = ::memrchr(bytes.data(), 'O', end);
    if (o == nullptr) return std::nullopt;
    const auto pos = static_cast<size_t>(static_cast<const uint8_t*>(o) - bytes.data());
    if (std::memcmp(bytes.data() + pos, "OggS", 4) == 0) return pos;
    end = pos;
  }
  return std::nullopt;
}

// Files every item into a TOggFileInfo, with the places a save needs.
class FileInfoSink {
 public:
  explicit FileInfoSink(TOggFileInfo& info) : info_(info) {}
  void Take(const StoredCommentItem& item) {
    if (item.Pass == 0) {
      info_.VendorStored = {item.Pos, item.Length};
    } else {
      RecordField(item.Trimmed, item.Leading, {item.Pos, item.Length}, info_);
    }
    ParseCommentField(item.Trimmed, {item.Pos + item.Leading, int64_t{item.Length} - item.Leading}, info_);
  }

 private:
  TOggFileInfo& info_;
};

}  // namespace

std::optional<int64_t> OggStreamStart::CommentPacketEnd() const {
  int64_t size = 0;
  for (size_t index = 1; index <= SecondPage.SegmentCount(); ++index) {
    size += SecondPage.LacingValue(index);
    if (SecondPage.LacingValue(index) < kFullLacingValue) return CommentHeaderPos() + size;
  }
  return std::nullopt;
}

bool TOggFileInfo::HasCommentHeader() const { return IsCommentHeaderId(CommentHeaderId); }

int64_t ID3v2TagSize(ByteSource& source) {
  id3::TagHeaderBytes h{};
  if (!source.ReadExactAt(0, h) || !id3::HasID3Mark(h)) return 0;
  // Each size byte is taken whole: its high bit is not masked off.
  return id3::TagSizeFromHeader(h, source.Size());
}

bool ReadUpToSecondPage(ByteSource& source, OggStreamStart& info) {
  info.FileSize = source.Size();
  info.ID3v2Size = ID3v2TagSize(source);

  // The first page's header, the identification header and the second
  // page's header lie within these bytes, which the source holds as a rule
  // (no copy); the piece is short where the file ends, and what it lacks
  // stays zero.
  constexpr size_t kHeaderSize = kPageFixedHeaderSize + kMaxLacingValues;
  std::vector<uint8_t> scratch;
  const std::span<const uint8_t> start =
      source.Peek(info.ID3v2Size, kHeaderSize + kIdentificationHeaderSize + kHeaderSize, scratch);
  CopyOrZero(start, 0, info.FirstPage.Bytes);
  if (!info.FirstPage.HasCapturePattern()) return false;

  const size_t identificationAt = info.FirstPage.Size();
  CopyOrZero(start, identificationAt, info.IdentificationHeader);
  if (!StartsWith(info.IdentificationHeader, kIdentificationHeaderId)) return false;

  info.SecondPagePos = info.ID3v2Size + static_cast<int64_t>(identificationAt + kIdentificationHeaderSize);
  CopyOrZero(start, identificationAt + kIdentificationHeaderSize, info.SecondPage.Bytes);
  return true;
}

bool ReadFileInfo(ByteSource& source, TOggFileInfo& info) {
  if (!ReadUpToSecondPage(source, info)) return false;
  FileInfoSink sink(info);
  const CommentWalkEnd end = ReadCommentItems(source, info, info.CommentHeaderId, sink);
  info.FieldCount = end.FieldCount;
  info.TagEndPos = end.TagEndPos;
  info.Samples = FindLastGranule(source);
  return true;
}

bool ReadCommentPacket(ByteSource& packet, TOggFileInfo& info) {
  FileInfoSink sink(info);
  const CommentWalkEnd end = WalkCommentHeader(packet, 0, packet.Size(), info.CommentHeaderId, sink);
  info.FieldCount = end.FieldCount;
  info.TagEndPos = end.TagEndPos;
  return info.HasCommentHeader();
}

uint64_t FindLastGranule(ByteSource& source) {
  const int64_t size = source.Size();
  const int64_t highest = size - kGranuleSearchNearEnd;
  if (highest < 0) return 0;
  // Clamped to the file: nothing before offset 0 is read or tested.
  const int64_t lowest = std::max<int64_t>(0, size - kGranuleSearchFarEnd);
  // In chunks from the end, so that a usual last page costs one small read.
  // Each chunk reaches 13 bytes past its last place, for the capture
  // pattern and the granule position of a page that begins there.
  std::vector<uint8_t> scratch;
  for (int64_t last = highest; last >= lowest;) {
    const int64_t chunkStart = std::max(lowest, last + 4 - static_cast<int64_t>(kGranuleSearchChunk));
    // With the granule position of a page found at the chunk's last place.
    const std::span<const uint8_t> chunk = source.Peek(
        chunkStart, static_cast<size_t>(last - chunkStart) + kGranuleOffsetInHeader + kGranuleSize, scratch);
    if (const std::optional<size_t> found = LastCapturePattern(chunk, static_cast<size_t>(last - chunkStart))) {
      std::array<uint8_t, kGranuleSize> granule{};  // bytes the file lacks stay zero
      CopyOrZero(chunk, *found + kGranuleOffsetInHeader, granule);
      const uint64_t value = bytes::U64LE(granule.data());
      // A negative granule (-1: no packet ends on the page) gives no length.
      return value >> 63 ? 0 : value;
    }
    last = chunkStart - 1;
  }
  return 0;
}

}  // namespace trackmeta::ogg
