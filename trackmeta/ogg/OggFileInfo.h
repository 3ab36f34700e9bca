// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result of one read of an Ogg Vorbis file, and the reader that fills it.
#include <array>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "CommentWalk.h"
#include "OggHeaderPages.h"
#include "OggPageHeader.h"
#include "VorbisComment.h"

namespace trackmeta::ogg {

inline constexpr size_t kIdentificationHeaderSize = 30;

// Where a value lies in the file as stored, so that a save can copy a value
// the caller did not change back byte for byte (the reader keeps only the
// first 250 bytes of a field and converts values through the ANSI code page).
struct StoredBytes {
  int64_t Offset = 0;
  int64_t Length = 0;
};

// One item of ExtraFields: its place in that text and its stored value.
struct StoredExtraField {
  size_t ItemOffset = 0;  // start of "NAME=VALUE" in ExtraFields
  size_t ItemLength = 0;
  StoredBytes Value;
};

// One comment field as stored: its name upper-cased (empty when the item
// has no "=" within its first 250 bytes), where the whole item lies, and
// how many of its bytes come before the "=".
struct StoredField {
  std::string UpperName;
  StoredBytes Item;
  int64_t NameLength = 0;
};

// The start of a stream up to the comment header's page: what every read
// of a file needs before its comments.
struct OggStreamStart {
  OggPageHeader FirstPage;
  OggPageHeader SecondPage;
  std::array<uint8_t, kIdentificationHeaderSize> IdentificationHeader{};
  int64_t FileSize = 0;
  int64_t ID3v2Size = 0;
  int64_t SecondPagePos = 0;

  // Offset of the second page's body (where the comment header starts).
  int64_t CommentHeaderPos() const { return SecondPagePos + static_cast<int64_t>(SecondPage.Size()); }
  // Where the comment packet ends when it ends on the second page (a lacing
  // value below 255 closes it).
  std::optional<int64_t> CommentPacketEnd() const;
};

struct TOggFileInfo : OggStreamStart {
  std::array<uint8_t, kCommentHeaderIdSize> CommentHeaderId{};
  uint32_t FieldCount = 0;
  std::string Vendor;  // as stored, not converted
  std::array<std::string, kKnownFieldCount> FieldValues;  // ANSI, by KnownField
  uint64_t Samples = 0;  // the last granule position, all 64 bits
  int64_t TagEndPos = 0;  // just behind the last comment field; 0 without comments
  std::string ExtraFields;  // other fields as NAME=VALUE, NUL-separated, in file order

  StoredBytes VendorStored;
  std::array<StoredBytes, kKnownFieldCount> FieldStored;
  std::vector<StoredExtraField> ExtraStored;
  std::vector<StoredField> Fields;  // every field, in file order

  bool HasCommentHeader() const;
  std::string_view ExtraItem(const StoredExtraField& field) const {
    return std::string_view(ExtraFields).substr(field.ItemOffset, field.ItemLength);
  }
};

// The cache of a file read: holds the first two pages of a usual file, or
// the whole end-of-file search range, in one read.
inline constexpr size_t kReadCacheSize = 16 * 1024;

// Fills `info` (expected fresh) from the source; false when the source is
// not an Ogg stream with a Vorbis identification header at the start.
bool ReadFileInfo(ByteSource& source, TOggFileInfo& info);

// The first steps of ReadFileInfo: FileSize, ID3v2Size, FirstPage, the
// identification header, SecondPagePos and SecondPage, each overwritten
// whole. False as above, leaving the fields behind the failed check as
// they were.
bool ReadUpToSecondPage(ByteSource& source, OggStreamStart& start);

// The next steps: the comment header id at the start of the second page's
// body into `headerId` and, when it is one, the walk over its items, on the
// second page or, when the packet goes on over further pages, over the
// packet put back together (places are then places in that packet).
template <typename Sink>
CommentWalkEnd ReadCommentItems(ByteSource& source, const OggStreamStart& start, CommentHeaderId& headerId,
                                Sink& sink) {
  const int64_t commentPos = start.CommentHeaderPos();
  if (const std::optional<int64_t> packetEnd = start.CommentPacketEnd())
    return WalkCommentHeader(source, commentPos, *packetEnd, headerId, sink);
  // The comments go on over further pages (a cover picture, say).
  source.ReadAt(commentPos, headerId.data(), headerId.size());
  if (!IsCommentHeaderId(headerId)) return {};
  const auto headers = ReadHeaderPackets(source, start.SecondPagePos);
  if (!headers) return {};
  MemoryByteSource packet(headers->Comment);
  return WalkCommentHeader(packet, 0, packet.Size(), headerId, sink);
}

// Bytes taken by an ID3v2 tag in front of the stream, or 0.
int64_t ID3v2TagSize(ByteSource& source);

// The granule position of the last page found near the end of the source,
// or 0 when no capture pattern lies in the searched range or the page
// gives none (-1).
uint64_t FindLastGranule(ByteSource& source);

// Reads a whole comment packet (header id, vendor, fields) from `packet`;
// places in `info` are then places in the packet. False when it is not a
// comment header.
bool ReadCommentPacket(ByteSource& packet, TOggFileInfo& info);

}  // namespace trackmeta::ogg
