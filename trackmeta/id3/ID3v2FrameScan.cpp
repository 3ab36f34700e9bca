// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v2FrameScan.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "ByteSource.h"
#include "Bytes.h"
#include "ID3v2Text.h"

namespace trackmeta::id3 {
namespace {

constexpr size_t kFrameHeaderSize22 = 6;
constexpr size_t kFrameHeaderSize23 = 10;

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

// Second flag byte of a 2.4 frame header.
constexpr uint8_t kFormat24Grouped = 0x40;
constexpr uint8_t kFormat24Compressed = 0x08;
constexpr uint8_t kFormat24Encrypted = 0x04;
constexpr uint8_t kFormat24Unsynchronised = 0x02;
constexpr uint8_t kFormat24DataLength = 0x01;

// A frame's data split into what 2.3 puts in front of it and the data
// itself, as 2.3 frame flags.
struct FrameParts {
  uint8_t format23 = 0;
  std::string prefix23;
  std::string data;
};

// The parts of a 2.4 frame's body (unsynchronisation already undone);
// nullopt when it has no 2.3 form.
std::optional<FrameParts> PartsOf24(uint8_t format, std::string_view body) {
  FrameParts parts;
  std::string group, method;
  std::optional<uint32_t> dataLength;
  auto take = [&body](size_t n) {
    std::string piece(body.substr(0, n));
    body.remove_prefix(std::min(n, body.size()));
    return piece;
  };
  if (format & kFormat24Grouped) group = take(1);
  if (format & kFormat24Encrypted) method = take(1);
  if (format & kFormat24DataLength) {
    const std::string length = take(4);
    if (length.size() < 4) return std::nullopt;
    dataLength = SyncsafeValue(reinterpret_cast<const uint8_t*>(length.data()));
  }
  if (format & kFormat24Compressed) {
    if (!dataLength) return std::nullopt;
    parts.format23 |= kFormat23Compressed;
    std::string size(4, '\0');
    bytes::PutU32BE(reinterpret_cast<uint8_t*>(size.data()), *dataLength);
    parts.prefix23 += size;
  }
  if (format & kFormat24Encrypted) {
    parts.format23 |= kFormat23Encrypted;
    parts.prefix23 += method;
  }
  if (format & kFormat24Grouped) {
    parts.format23 |= kFormat23Grouped;
    parts.prefix23 += group;
  }
  parts.data = std::string(body);
  return parts;
}

// How many bytes of a 2.3 frame's body of `bodySize` its flags put in
// front of the data.
size_t PrefixLength23(uint8_t format, size_t bodySize) {
  size_t prefix = 0;
  if (format & kFormat23Compressed) prefix += 4;
  if (format & kFormat23Encrypted) prefix += 1;
  if (format & kFormat23Grouped) prefix += 1;
  return std::min(prefix, bodySize);
}

// The parts of a 2.3 frame's body.
FrameParts PartsOf23(uint8_t format, std::string_view body) {
  const size_t prefix = PrefixLength23(format, body.size());
  return {format, std::string(body.substr(0, prefix)), std::string(body.substr(prefix))};
}

// Compressed or encrypted data holds no text to read.
bool IsPlain(uint8_t format23) { return (format23 & (kFormat23Compressed | kFormat23Encrypted)) == 0; }

// Over the source's own type, so that a scan of a tag held in memory reads
// it without a virtual call per header and frame.
template <typename Source>
class FrameScanner {
 public:
  // `tagEnd` bounds every read, `framesEnd` (before a footer) the frames.
  FrameScanner(Source& source, ID3v2TagArea& area, UnknownFrames unknown, int64_t tagEnd,
               int64_t framesEnd)
      : source_(source),
        sourceKeepsBytes_(std::is_same_v<Source, MemoryByteSource>),
        area_(area),
        version_(MajorVersion(area.header)),
        layout22_(version_ == 2),
        collect_(unknown == UnknownFrames::Collect),
        // 2.4 marks every frame of an unsynchronised tag; older versions
        // undo it for the whole tag before the scan.
        allFramesUnsynchronised_(version_ == 4 && (HeaderFlags(area.header) & kFlagUnsynchronisation)),
        tagEnd_(tagEnd),
        framesEnd_(framesEnd) {}

  void Run() {
    int64_t pos = kTagHeaderSize;
    if (version_ == 3 && !collect_ && (HeaderFlags(area_.header) & kFlagExtendedHeader) == 0) {
      pos = WalkHeld23();
      if (pos == kScanDone) return;
      // The reads from here on may replace the bytes the walk took frame
      // data from.
      KeepCopiesOfKnown();
    } else if (!layout22_ && (HeaderFlags(area_.header) & kFlagExtendedHeader)) {
      std::string sizeBytes;
      if (!Read(pos, 4, sizeBytes) || sizeBytes.size() < 4) return;
      // 2.3 stores the size without its own four bytes, 2.4 as a syncsafe
      // number that includes them.
      pos += version_ == 3 ? 4 + int64_t{bytes::U32BE(Bytes(sizeBytes))}
                           : int64_t{SyncsafeValue(Bytes(sizeBytes))};
    }
    const size_t headerSize = layout22_ ? kFrameHeaderSize22 : kFrameHeaderSize23;
    std::string header;
    while (pos < framesEnd_) {
      if (!Read(pos, headerSize, header) || header.size() < headerSize) return;
      if (!IsUpper(header.front())) return;  // padding, footer or garbage
      const int64_t dataStart = pos + static_cast<int64_t>(headerSize);
      const uint32_t size = FrameSize(header, dataStart);
      if (!TakeFrame(header, dataStart, size)) return;
      pos = dataStart + size;
    }
  }

 private:
  static constexpr int64_t kScanDone = -1;

  // The common tag, 2.3 with its unknown frames skipped: the walk of Run
  // and TakeKnown23 over the bytes the source holds from the tag's start
  // (all of a tag in memory), taking frame data where it lies. Returns
  // where the held bytes ran out, for reads to go on from, or kScanDone.
  int64_t WalkHeld23() {
    const int64_t end = std::min(tagEnd_, source_.Size());
    const std::span<const uint8_t> held = source_.HeldFrom(0);
    const int64_t heldEnd = std::min(end, static_cast<int64_t>(held.size()));
    const char* tag = reinterpret_cast<const char*>(held.data());
    constexpr auto kHeader = static_cast<int64_t>(kFrameHeaderSize23);
    // A frame's data is bounded by the frames' end and by the input's.
    const int64_t framesEnd = std::min(framesEnd_, end);
    int64_t pos = kTagHeaderSize;
    while (pos < framesEnd_ && end - pos >= kHeader) {
      if (heldEnd - pos < kHeader) return pos;
      const char* header = tag + pos;
      if (!IsUpper(header[0])) return kScanDone;  // padding, footer or garbage
      const int64_t dataStart = pos + kHeader;
      const uint32_t size = bytes::U32BE(reinterpret_cast<const uint8_t*>(header) + 4);
      const std::optional<KnownFrame> known = FindKnownFrame23(header);
      const int64_t length = std::min<int64_t>(size, framesEnd - dataStart);
      if (known && length > 0) {
        if (heldEnd - dataStart < length) return pos;
        const std::string_view body(tag + dataStart, static_cast<size_t>(length));
        const auto format = static_cast<uint8_t>(header[9]);
        Keep(*known, IsPlain(format), body.substr(PrefixLength23(format, body.size())), true);
      }
      pos = dataStart + size;
    }
    return kScanDone;
  }

  // Copies, kept in the area, of the frame data taken where it lay.
  void KeepCopiesOfKnown() {
    for (size_t frame = 0; frame < kKnownFrameCount; ++frame)
      if (!area_.known[frame].empty()) area_.KeepCopy(static_cast<KnownFrame>(frame), area_.known[frame]);
  }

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
    if (!Read(pos, 4, id) || id.empty()) return false;
    return id.front() == '\0' || (id.size() == 4 && IsValidFrameId(id));
  }

  uint8_t FormatFlags(const std::string& header) const {
    if (layout22_) return 0;
    const auto format = static_cast<uint8_t>(header[9]);
    return allFramesUnsynchronised_ ? static_cast<uint8_t>(format | kFormat24Unsynchronised) : format;
  }

  // The frame's body without 2.4 unsynchronisation, bounded by the tag.
  bool ReadBody(const std::string& header, int64_t dataStart, uint32_t size, std::string& body) {
    const int64_t length = std::min<int64_t>(size, framesEnd_ - dataStart);
    if (!Read(dataStart, static_cast<size_t>(length), body)) return false;
    if (version_ == 4 && (FormatFlags(header) & kFormat24Unsynchronised)) body = Resynchronise(body);
    return true;
  }

  // False on an input/output failure.
  bool TakeFrame(const std::string& header, int64_t dataStart, uint32_t size) {
    const std::string_view id = std::string_view(header).substr(0, layout22_ ? 3 : 4);
    const std::optional<KnownFrame> known = FindKnownFrame(id, layout22_);
    const bool carry = collect_ && IsValidFrameId(id) && dataStart + size <= framesEnd_;
    if ((!known && !carry) || dataStart >= framesEnd_) return true;

    if (!carry && !layout22_ && version_ == 3) return TakeKnown23(*known, FormatFlags(header), dataStart, size);
    std::string body;
    if (!ReadBody(header, dataStart, size, body)) return false;
    std::optional<FrameParts> parts;
    if (layout22_) {
      parts = FrameParts{0, {}, std::move(body)};
    } else if (version_ == 4) {
      parts = PartsOf24(FormatFlags(header), body);
    } else {
      parts = PartsOf23(FormatFlags(header), body);
    }
    if (!parts) return true;
    const bool plain = IsPlain(parts->format23);
    if (known) Keep(*known, plain, parts->data, false);
    if (carry) Carry(id, header, known, std::move(*parts), plain);
    return true;
  }

  // A known frame's data, when it holds text that can be read: where it
  // lies (`inPlace`) or as a copy kept in the area.
  void Keep(KnownFrame known, bool plain, std::string_view data, bool inPlace) {
    if (!plain || data.empty() || !IsKnownEncoding(static_cast<uint8_t>(data.front()))) return;
    if (inPlace) {
      area_.known[known] = data;
    } else {
      area_.KeepCopy(known, data);
    }
  }

  // A known 2.3 frame that is not carried: its data is taken where the
  // input holds it, with no copy of the body on the way.
  bool TakeKnown23(KnownFrame known, uint8_t format, int64_t dataStart, uint32_t size) {
    const int64_t end = std::min(tagEnd_, source_.Size());
    const int64_t length = std::min<int64_t>({size, framesEnd_ - dataStart, end - dataStart});
    if (length <= 0) return true;
    const std::span<const uint8_t> body = source_.Peek(dataStart, static_cast<size_t>(length), scratch_);
    if (source_.LastReadFailed()) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    // Bytes of a memory source stay where they are for as long as the area
    // is used; those of any other source may change with its next read.
    Keep(known, IsPlain(format), bytes.substr(PrefixLength23(format, bytes.size())),
         sourceKeepsBytes_ && body.data() != scratch_.data());
    return true;
  }

  void Carry(std::string_view id, const std::string& header, std::optional<KnownFrame> known, FrameParts parts,
             bool plain) {
    std::string id23(id);
    uint8_t status = 0;
    if (layout22_) {
      id23 = Id23From22(id);
      if (id23.empty()) return;
      if (id == "PIC") parts.data = ApicFromPic(parts.data);
    } else {
      const auto flags = static_cast<uint8_t>(header[8]);
      status = version_ == 4 ? StatusFlags23From24(flags) : flags;
    }
    std::vector<Frame23> frames;
    if (plain) {
      // Grouped data is plain data behind its group byte: converted like
      // any other, with the group byte and flag put back in front.
      AppendConvertedFrame(id23, status, parts.data, frames);
      for (Frame23& frame : frames) {
        frame.format = parts.format23;
        frame.body.insert(0, parts.prefix23);
      }
    } else {
      frames.push_back({id23, status, parts.format23, parts.prefix23 + parts.data});
    }
    for (Frame23& frame : frames) area_.carried.push_back({known, std::move(frame)});
  }

  // The tag's bytes [offset, offset + count), fewer where the tag or the
  // input ends first. False on an input/output failure.
  bool Read(int64_t offset, size_t count, std::string& out) {
    out.clear();
    if (offset < 0) return false;
    const int64_t end = std::min(tagEnd_, source_.Size());
    if (offset >= end) return true;
    out.resize(static_cast<size_t>(std::min<uint64_t>(count, static_cast<uint64_t>(end - offset))));
    out.resize(source_.ReadAt(offset, reinterpret_cast<uint8_t*>(out.data()), out.size()));
    return !source_.LastReadFailed();
  }

  Source& source_;
  const bool sourceKeepsBytes_;
  ID3v2TagArea& area_;
  const uint8_t version_;
  const bool layout22_;
  const bool collect_;
  const bool allFramesUnsynchronised_;
  const int64_t tagEnd_;
  const int64_t framesEnd_;
  std::vector<uint8_t> scratch_;  // for a frame the input cannot show in place
};

}  // namespace

std::optional<ID3v2TagArea> ReadID3v2TagArea(ByteSource& source, UnknownFrames unknown) {
  // Built where it is returned: the area holds a text per known frame,
  // which a move into the result would touch once more.
  std::optional<ID3v2TagArea> result(std::in_place);
  ID3v2TagArea& area = *result;
  area.fileSize = source.Size();
  if (area.fileSize < kTagHeaderSize || !source.CopyExactAt(0, area.header)) {
    result.reset();
    return result;
  }
  if (!area.HasTag()) return result;
  area.tagSize = TagSizeFromHeader(area.header, area.fileSize);
  const uint8_t version = MajorVersion(area.header);
  if (area.tagSize == 0 || version < 2 || version > 4) return result;
  const int64_t framesEnd = area.tagSize - ((HeaderFlags(area.header) & kFlagFooter) ? kFooterSize : 0);
  if (version != 4 && (HeaderFlags(area.header) & kFlagUnsynchronisation)) {
    // The whole tag after its header was unsynchronised: read it and undo
    // that first, then scan the result.
    std::string tagBytes(static_cast<size_t>(framesEnd), '\0');
    if (!source.ReadExactAt(0, {reinterpret_cast<uint8_t*>(tagBytes.data()), tagBytes.size()})) return result;
    // Kept in the area: the known frames' data is taken from it in place.
    const std::string& restored = area.owned.emplace_front(
        std::string(tagBytes, 0, kTagHeaderSize) + Resynchronise(std::string_view(tagBytes).substr(kTagHeaderSize)));
    MemoryByteSource tag({reinterpret_cast<const uint8_t*>(restored.data()), restored.size()});
    const auto restoredSize = static_cast<int64_t>(restored.size());
    FrameScanner<MemoryByteSource>(tag, area, unknown, restoredSize, restoredSize).Run();
    return result;
  }
  // A tag the source already holds whole (the block it was read in) is
  // scanned in place.
  const std::span<const uint8_t> held = source.Held(0, static_cast<size_t>(area.tagSize));
  if (held.size() == static_cast<size_t>(area.tagSize)) {
    MemoryByteSource tag(held);
    FrameScanner<MemoryByteSource>(tag, area, unknown, area.tagSize, framesEnd).Run();
    return result;
  }
  FrameScanner<ByteSource>(source, area, unknown, area.tagSize, framesEnd).Run();
  return result;
}

std::optional<ID3v2TagArea> ReadID3v2TagArea(std::string_view fileName, UnknownFrames unknown) {
  auto source = FileByteSource::Open(fileName, kTagReadCacheSize);
  if (!source) return std::nullopt;
  std::optional<ID3v2TagArea> area = ReadID3v2TagArea(*source, unknown);
  // The source's bytes go with it: the area keeps copies of what it found.
  if (area) {
    for (size_t frame = 0; frame < kKnownFrameCount; ++frame)
      if (!area->known[frame].empty()) area->KeepCopy(static_cast<KnownFrame>(frame), area->known[frame]);
  }
  return area;
}

}  // namespace trackmeta::id3
