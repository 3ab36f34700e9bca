#include "CommentPacket.h"

#include <limits>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/Conversions.h"
#include "platform/AnsiText.h"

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
  // the stored bytes.
  bool AppendNewField(std::string_view nameWithEquals, std::string_view ansiValue) {
    const size_t at = OpenLength();
    AppendBytes(nameWithEquals);
    AppendBytes(EncodeUtf8(platform::AnsiToUtf16Lossy(ansiValue)));
    ++fieldCount_;
    return CloseLength(at);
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

bool AppendKnownField(PacketBuilder& packet, const TOggFileInfo& stored, const TOggTags& tags, KnownField field) {
  const std::string nameWithEquals = std::string(kKnownFieldNames[field]) + "=";
  if (field == kTrackNumberField) {
    if (tags.Track == 0) return true;
    const std::string& storedTrack = stored.FieldValues[kTrackNumberField];
    if (!storedTrack.empty() && ParseTrackNumber(storedTrack) == tags.Track)
      return packet.AppendStoredField(nameWithEquals, stored.FieldStored[kTrackNumberField]);
    return packet.AppendNewField(nameWithEquals, TrackText(tags.Track));
  }
  const std::string_view value = TrimControl(TagValue(tags, field));
  if (value.empty()) return true;
  const KnownField source = ReadSource(stored, field);
  if (value == stored.FieldValues[source]) return packet.AppendStoredField(nameWithEquals, stored.FieldStored[source]);
  return packet.AppendNewField(nameWithEquals, value);
}

std::string_view NameWithEquals(std::string_view item) { return item.substr(0, item.find('=') + 1); }

bool AppendExtraFields(PacketBuilder& packet, const TOggFileInfo& stored, const TOggTags& tags) {
  if (tags.ExtraFields == stored.ExtraFields) {
    for (const StoredExtraField& field : stored.ExtraStored)
      if (!packet.AppendStoredField(NameWithEquals(stored.ExtraItem(field)), field.Value)) return false;
    return true;
  }
  // Changed by the caller: items equal to a stored one keep its bytes.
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
  for (KnownField field : kWrittenFields)
    if (!AppendKnownField(packet, stored, tags, field)) return std::nullopt;
  if (!AppendExtraFields(packet, stored, tags)) return std::nullopt;
  bytes::PutU32LE(packet.Bytes().data() + countAt, packet.FieldCount());
  return std::move(packet.Bytes());
}

}  // namespace trackmeta::ogg
