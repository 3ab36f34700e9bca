// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommentPacket.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "Bytes.h"
#include "Conversions.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"

namespace trackmeta::ogg {
namespace {

// The known fields a save writes, in table order; PERFORMER and DESCRIPTION
// were folded into ARTIST and COMMENT when read.
static constexpr std::array<KnownField, 7> kWrittenFields = {
    kTitleField, kArtistField, kAlbumField, kTrackNumberField, kDateField, kGenreField, kCommentField};

class PacketBuilder {
 public:
  PacketBuilder(ByteSource& source) : source_(source) {}

  void AppendBytes(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  bool AppendStored(StoredBytes stored) {
    if (stored.Offset < 0 || stored.Length < 0 || stored.Length > source_.Size() - stored.Offset) return false;
    const size_t start = out_.size();
    out_.resize(start + static_cast<size_t>(stored.Length));
    return source_.ReadExactAt(stored.Offset, std::span(out_).subspan(start));
  }

  // A 32-bit length that Close fills in once the item is complete.
  size_t OpenLength() {
    const size_t at = out_.size();
    bytes::AppendU32LE(out_, 0);
    return at;
  }
  bool CloseLength(size_t at) {
    const size_t length = out_.size() - at - 4;
    if (length > std::numeric_limits<uint32_t>::max()) return false;
    bytes::PutU32LE(out_.data() + at, static_cast<uint32_t>(length));
    return true;
  }

  // One field "<nameWithEquals><value>", the value either new text (ANSI) or
  // the stored bytes; the name given or as stored.
  bool AppendNewField(std::string_view nameWithEquals, std::string_view ansiValue) {
    const size_t at = OpenLength();
    AppendBytes(nameWithEquals);
    AppendBytes(EncodeUtf8(platform::AnsiToUtf16Lossy(ansiValue)));
    ++fieldCount_;
    return CloseLength(at);
  }
  bool AppendNewField(StoredBytes storedNameWithEquals, std::string_view ansiValue) {
    const size_t at = OpenLength();
    if (!AppendStored(storedNameWithEquals)) return false;
    AppendBytes(EncodeUtf8(platform::AnsiToUtf16Lossy(ansiValue)));
    ++fieldCount_;
    return CloseLength(at);
  }
  // A whole stored item, name and value.
  bool AppendStoredItem(StoredBytes item) {
    const size_t at = OpenLength();
    ++fieldCount_;
    return AppendStored(item) && CloseLength(at);
  }
  bool AppendStoredField(std::string_view nameWithEquals, StoredBytes value) {
    const size_t at = OpenLength();
    AppendBytes(nameWithEquals);
    ++fieldCount_;
    return AppendStored(value) && CloseLength(at);
  }

  uint32_t FieldCount() const { return fieldCount_; }
  std::vector<uint8_t>& Bytes() { return out_; }

 private:
  ByteSource& source_;
  std::vector<uint8_t> out_;
  uint32_t fieldCount_ = 0;
};

std::string_view TagValue(const TOggTags& tags, KnownField field) {
  switch (field) {
    case kTitleField: return tags.Title;
    case kArtistField: return tags.Artist;
    case kAlbumField: return tags.Album;
    case kDateField: return tags.Date;
    case kGenreField: return tags.Genre;
    case kCommentField: return tags.Comment;
    default: return {};
  }
}

// The field a property was read from: ARTIST and COMMENT fall back to
// PERFORMER and DESCRIPTION when empty.
KnownField ReadSource(const TOggFileInfo& stored, KnownField field) {
  if (field == kArtistField && stored.FieldValues[kArtistField].empty()) return kPerformerField;
  if (field == kCommentField && stored.FieldValues[kCommentField].empty()) return kDescriptionField;
  return field;
}

// True when the caller set `field` to something other than what the file
// holds (for ARTIST and COMMENT: what they were read from).
bool Changed(const TOggFileInfo& stored, const TOggTags& tags, KnownField field) {
  if (field == kTrackNumberField) return tags.Track != ParseTrackNumber(stored.FieldValues[kTrackNumberField]);
  return platform::TrimControlAndSpace(TagValue(tags, field)) != stored.FieldValues[ReadSource(stored, field)];
}

// The value a changed field is written with; empty removes the field.
std::string NewValue(const TOggTags& tags, KnownField field) {
  if (field == kTrackNumberField) return tags.Track > 0 ? TrackText(tags.Track) : std::string();
  return std::string(platform::TrimControlAndSpace(TagValue(tags, field)));
}

bool IsWrittenField(KnownField field) {
  return std::find(kWrittenFields.begin(), kWrittenFields.end(), field) != kWrittenFields.end();
}


// ExtraFields as the caller changed them: items equal to a stored one keep
// its bytes.
bool AppendExtraFields(PacketBuilder& packet, const TOggFileInfo& stored, const TOggTags& tags) {
  std::vector<bool> used(stored.ExtraStored.size(), false);
  std::string_view rest = tags.ExtraFields;
  while (!rest.empty()) {
    const size_t end = rest.find('\0');
    const std::string_view item = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    bool written = false;
    for (size_t i = 0; i < stored.ExtraStored.size() && !written; ++i) {
      if (used[i] || stored.ExtraItem(stored.ExtraStored[i]) != item) continue;
      used[i] = written = true;
      if (!packet.AppendStoredField(item.substr(0, equals + 1), stored.ExtraStored[i].Value)) return false;
    }
    if (!written && !packet.AppendNewField(item.substr(0, equals + 1), item.substr(equals + 1))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildCommentPacket(const TOggFileInfo& stored, const TOggTags& tags,
                                                       ByteSource& source) {
  PacketBuilder packet(source);
  packet.AppendBytes({reinterpret_cast<const char*>(stored.CommentHeaderId.data()), stored.CommentHeaderId.size()});
  const size_t vendorLength = packet.OpenLength();
  if (!packet.AppendStored(stored.VendorStored) || !packet.CloseLength(vendorLength)) return std::nullopt;

  const size_t countAt = packet.OpenLength();
  std::array<bool, kKnownFieldCount> changed{};
  std::array<bool, kKnownFieldCount> placed{};
  for (KnownField field : kWrittenFields) changed[field] = Changed(stored, tags, field);
  const bool extrasChanged = tags.ExtraFields != stored.ExtraFields;

  // Every stored field goes back as it is, name included, in its place;
  // a changed one takes its new value at its first place under its stored
  // name, and its repeats go with the old value.
  for (const StoredField& field : stored.Fields) {
    const std::optional<KnownField> known = FindKnownField(field.UpperName);
    if (known && IsWrittenField(*known) && changed[*known]) {
      if (placed[*known]) continue;
      placed[*known] = true;
      const std::string value = NewValue(tags, *known);
      if (!value.empty() && !packet.AppendNewField({field.Item.Offset, field.NameLength + 1}, value))
        return std::nullopt;
      continue;
    }
    // Changed extra fields are written from ExtraFields below.
    if (!known && !field.UpperName.empty() && extrasChanged) continue;
    if (!packet.AppendStoredItem(field.Item)) return std::nullopt;
  }
  // Changed fields the file did not have, under their usual names.
  for (KnownField field : kWrittenFields) {
    const std::string value = changed[field] && !placed[field] ? NewValue(tags, field) : std::string();
    if (!value.empty() && !packet.AppendNewField(std::string(kKnownFieldNames[field]) + "=", value))
      return std::nullopt;
  }
  if (extrasChanged && !AppendExtraFields(packet, stored, tags)) return std::nullopt;
  bytes::PutU32LE(packet.Bytes().data() + countAt, packet.FieldCount());
  return std::move(packet.Bytes());
}

}  // namespace trackmeta::ogg
