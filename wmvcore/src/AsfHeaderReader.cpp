// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsfHeaderReader.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "AsfObjects.h"

namespace wmvcore {
namespace {

constexpr size_t kHeaderExtensionDataOffset = 46;
// A header this large is read by TagLib rather than held in memory here.
constexpr uint64_t kMaxHeaderSize = 64u << 20;
// The first read takes this much, which holds a usual header whole.
constexpr size_t kFirstReadSize = 4096;

// Bounds-checked little-endian reads over a stretch [begin, end) of the
// header bytes; places are offsets in the whole header.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes, StoredSpan stretch)
      : bytes_(bytes), pos_(stretch.offset), end_(size_t{stretch.offset} + stretch.length) {}
  bool Has(size_t n) const { return end_ - pos_ >= n; }
  uint64_t Number(size_t n) {
    uint64_t value = 0;
    for (size_t i = n; i-- > 0;) value = (value << 8) | bytes_[pos_ + i];
    pos_ += n;
    return value;
  }
  StoredSpan Take(size_t n) {
    const StoredSpan piece{static_cast<uint32_t>(pos_), static_cast<uint32_t>(n)};
    pos_ += n;
    return piece;
  }
  std::span<const uint8_t> Bytes(StoredSpan piece) const { return bytes_.subspan(piece.offset, piece.length); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_;
  size_t end_;
};

// UTF-16LE text without its trailing nulls (and an odd last byte), as
// TagLib reads text.
StoredSpan WithoutTrailingNulls(std::span<const uint8_t> bytes, StoredSpan text) {
  uint32_t size = text.length & ~uint32_t{1};
  while (size >= 2 && bytes[text.offset + size - 1] == 0 && bytes[text.offset + size - 2] == 0) size -= 2;
  return {text.offset, size};
}

// An attribute value by its ASF type, in the runtime's byte form; nullopt
// for a size that does not fit the type or a type not read here. A Boolean,
// stored in two or four bytes, is stored again as 0 or 1 in four.
std::optional<StoredSpan> Value(uint16_t type, StoredSpan data, bool boolIsDword, std::span<const uint8_t> bytes,
                                std::vector<std::pair<size_t, bool>>& booleans, size_t attributeIndex,
                                AttrDataType& runtimeType) {
  switch (type) {
    case 0:
      runtimeType = AttrDataType::String;
      return WithoutTrailingNulls(bytes, data);
    case 1:
      runtimeType = AttrDataType::Binary;
      return data;
    case 2: {
      if (data.length != (boolIsDword ? 4u : 2u)) return std::nullopt;
      runtimeType = AttrDataType::Bool;
      Cursor value(bytes, data);
      booleans.emplace_back(attributeIndex, value.Number(data.length) != 0);
      return StoredSpan{};
    }
    case 3:
      if (data.length != 4) return std::nullopt;
      runtimeType = AttrDataType::Dword;
      return data;
    case 4:
      if (data.length != 8) return std::nullopt;
      runtimeType = AttrDataType::Qword;
      return data;
    case 5:
      if (data.length != 2) return std::nullopt;
      runtimeType = AttrDataType::Word;
      return data;
    default:
      return std::nullopt;
  }
}

// The objects that hold attributes, in the order a name's values are
// listed: the order in which mutagen shows them and TagLib's save stores
// them (the first value of a name in the extended content description, the
// others in the metadata objects), whatever the objects' places in the file.
enum class AttributeObject { ExtendedContentDescription, Metadata, MetadataLibrary };

class HeaderParser {
 public:
  HeaderParser(std::span<const uint8_t> bytes, AsfHeaderValues& values) : bytes_(bytes), values_(values) {}

  // Every attribute met, in file order, with the object it was met in.
  std::vector<FoundAttribute>& Attributes() { return attributes_; }
  const std::vector<AttributeObject>& Objects() const { return objects_; }
  // Booleans by attribute index, to be stored after the parse.
  const std::vector<std::pair<size_t, bool>>& Booleans() const { return booleans_; }

  bool ObjectsIn(StoredSpan stretch, size_t count) {
    Cursor cursor(bytes_, stretch);
    for (size_t i = 0; i < count && cursor.Has(asf::kObjectHeaderSize); ++i) {
      const std::span<const uint8_t> guid = cursor.Bytes(cursor.Take(16));
      const uint64_t size = cursor.Number(8);
      if (size < asf::kObjectHeaderSize || !cursor.Has(size - asf::kObjectHeaderSize)) return false;
      const StoredSpan data = cursor.Take(static_cast<size_t>(size - asf::kObjectHeaderSize));
      if (!Object(guid, data)) return false;
    }
    return true;
  }

 private:
  bool Is(std::span<const uint8_t> guid, const asf::Guid& wanted) const {
    return std::equal(wanted.begin(), wanted.end(), guid.begin());
  }

  bool Object(std::span<const uint8_t> guid, StoredSpan data) {
    if (Is(guid, asf::kFileProperties)) return FileProperties(data);
    if (Is(guid, asf::kStreamProperties)) return StreamProperties(data);
    if (Is(guid, asf::kContentDescription)) return ContentDescription(data);
    if (Is(guid, asf::kExtendedContentDescription)) return ExtendedContentDescription(data);
    if (Is(guid, asf::kMetadata)) return Metadata(data, AttributeObject::Metadata);
    if (Is(guid, asf::kMetadataLibrary)) return Metadata(data, AttributeObject::MetadataLibrary);
    if (Is(guid, asf::kHeaderExtension)) {
      constexpr uint32_t skipped = kHeaderExtensionDataOffset - asf::kObjectHeaderSize;
      if (data.length < skipped) return false;
      return ObjectsIn({data.offset + skipped, data.length - skipped}, SIZE_MAX);
    }
    return true;
  }

  bool FileProperties(StoredSpan data) {
    Cursor cursor(bytes_, data);
    if (!cursor.Has(64)) return false;
    cursor.Take(40);  // file id, file size, creation date, packet count
    const uint64_t playDuration = cursor.Number(8);
    cursor.Take(8);  // send duration
    const uint64_t preroll = cursor.Number(8);
    const double milliseconds = static_cast<double>(playDuration) / 10000.0 - static_cast<double>(preroll);
    values_.milliseconds = milliseconds > 0 ? static_cast<uint64_t>(milliseconds + 0.5) : 0;
    return true;
  }

  bool StreamProperties(StoredSpan data) {
    // The audio format (WAVEFORMATEX) follows 54 bytes of stream data; its
    // average bytes per second are at 8 bytes into it.
    Cursor cursor(bytes_, data);
    if (!cursor.Has(66)) return true;
    cursor.Take(62);
    const uint64_t averageBytesPerSecond = cursor.Number(4);
    values_.kilobits = static_cast<unsigned int>(std::lround(static_cast<double>(averageBytesPerSecond) * 8.0 / 1000.0));
    return true;
  }

  bool ContentDescription(StoredSpan data) {
    Cursor cursor(bytes_, data);
    if (!cursor.Has(10)) return false;
    std::array<size_t, 5> lengths{};
    for (size_t& length : lengths) length = cursor.Number(2);
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (!cursor.Has(lengths[i])) return false;
      const StoredSpan text = WithoutTrailingNulls(bytes_, cursor.Take(lengths[i]));
      if (i < values_.content.size()) values_.content[i] = text;  // the fifth is the rating
    }
    return true;
  }

  bool ExtendedContentDescription(StoredSpan data) {
    Cursor cursor(bytes_, data);
    if (!cursor.Has(2)) return false;
    for (uint64_t count = cursor.Number(2); count > 0; --count) {
      if (!cursor.Has(2)) return false;
      const size_t nameLength = cursor.Number(2);
      if (!cursor.Has(nameLength + 4)) return false;
      const StoredSpan name = WithoutTrailingNulls(bytes_, cursor.Take(nameLength));
      const auto type = static_cast<uint16_t>(cursor.Number(2));
      const size_t valueLength = cursor.Number(2);
      if (!cursor.Has(valueLength)) return false;
      if (!Add(AttributeObject::ExtendedContentDescription, name, type, cursor.Take(valueLength), true, 0, 0))
        return false;
    }
    return true;
  }

  // The metadata and metadata library objects share one record layout.
  bool Metadata(StoredSpan data, AttributeObject object) {
    Cursor cursor(bytes_, data);
    if (!cursor.Has(2)) return false;
    for (uint64_t count = cursor.Number(2); count > 0; --count) {
      if (!cursor.Has(12)) return false;
      const auto language = static_cast<uint16_t>(cursor.Number(2));
      const auto stream = static_cast<uint16_t>(cursor.Number(2));
      const size_t nameLength = cursor.Number(2);
      const auto type = static_cast<uint16_t>(cursor.Number(2));
      const uint64_t dataLength = cursor.Number(4);
      if (!cursor.Has(nameLength) || !cursor.Has(nameLength + dataLength)) return false;
      const StoredSpan name = WithoutTrailingNulls(bytes_, cursor.Take(nameLength));
      if (!Add(object, name, type, cursor.Take(static_cast<size_t>(dataLength)), false, language, stream)) return false;
    }
    return true;
  }

  bool Add(AttributeObject object, StoredSpan name, uint16_t type, StoredSpan data, bool boolIsDword,
           uint16_t language, uint16_t stream) {
    FoundAttribute found{name, AttrDataType::Binary, {}, language, stream, nullptr};
    const std::optional<StoredSpan> value =
        Value(type, data, boolIsDword, bytes_, booleans_, attributes_.size(), found.type);
    if (!value) return false;
    found.value = *value;
    attributes_.push_back(found);
    objects_.push_back(object);
    return true;
  }

  std::span<const uint8_t> bytes_;
  AsfHeaderValues& values_;
  std::vector<FoundAttribute> attributes_;
  std::vector<AttributeObject> objects_;
  std::vector<std::pair<size_t, bool>> booleans_;
};

// Stored names in code-unit order, as std::u16string compares.
bool NameBefore(const ByteStore& store, StoredSpan a, StoredSpan b) {
  const size_t common = std::min(a.length, b.length) / 2;
  for (size_t i = 0; i < common; ++i) {
    const char16_t x = store.Unit(a, i);
    const char16_t y = store.Unit(b, i);
    if (x != y) return x < y;
  }
  return a.length < b.length;
}

}  // namespace

std::optional<AsfHeaderValues> ReadAsfHeaderValues(AsfInput& input) {
  const int64_t fileLength = input.Size();
  constexpr size_t kFixed = asf::kHeaderObjectFixedSize;
  if (fileLength < static_cast<int64_t>(kFixed)) return std::nullopt;
  // One read for the fixed part and, as a rule, the whole header.
  std::vector<uint8_t> header(std::min<size_t>(kFirstReadSize, static_cast<size_t>(fileLength)));
  if (!input.ReadAt(0, header) || !asf::IsGuid(std::string_view(reinterpret_cast<const char*>(header.data()), kFixed),
                                              asf::kHeaderObject))
    return std::nullopt;
  Cursor fixed(header, {0, kFixed});
  fixed.Take(16);
  const uint64_t headerSize = fixed.Number(8);
  const uint64_t count = fixed.Number(4);
  if (headerSize < kFixed || headerSize > static_cast<uint64_t>(fileLength) || headerSize > kMaxHeaderSize)
    return std::nullopt;
  const size_t firstRead = header.size();
  header.resize(static_cast<size_t>(headerSize));
  if (headerSize > firstRead && !input.ReadAt(static_cast<int64_t>(firstRead), std::span(header).subspan(firstRead)))
    return std::nullopt;

  AsfHeaderValues values;
  values.fileLength = static_cast<uint64_t>(fileLength);
  values.headerLength = static_cast<uint32_t>(header.size());
  HeaderParser parser(header, values);
  const StoredSpan children{static_cast<uint32_t>(kFixed), static_cast<uint32_t>(header.size() - kFixed)};
  if (!parser.ObjectsIn(children, static_cast<size_t>(count))) return std::nullopt;
  values.bytes = ByteStore(std::move(header));
  std::vector<FoundAttribute>& found = parser.Attributes();
  for (const auto& [index, value] : parser.Booleans()) found[index].value = values.bytes.AppendNumber(value ? 1 : 0, 4);

  // Grouped by name in name order; within a name by object, file order kept
  // within an object. A save stores the values back in that order, so the
  // last value listed is the last again after it.
  std::vector<size_t> order(found.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::vector<AttributeObject>& objects = parser.Objects();
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (NameBefore(values.bytes, found[a].name, found[b].name)) return true;
    if (NameBefore(values.bytes, found[b].name, found[a].name)) return false;
    return objects[a] < objects[b];
  });
  values.attributes.reserve(found.size());
  for (size_t index : order) values.attributes.push_back(found[index]);
  return values;
}

}  // namespace wmvcore
