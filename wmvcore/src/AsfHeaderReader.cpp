// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsfHeaderReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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
  // A little-endian number of `n` bytes, at most 8.
  uint64_t Number(size_t n) {
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, bytes_.data() + pos_, n);
    } else {
      for (size_t i = n; i-- > 0;) value = (value << 8) | bytes_[pos_ + i];
    }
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

// Behind the header the store holds a Boolean's two values in the
// runtime's form, 1 and 0 in four bytes, which every Boolean found is a
// span of.
constexpr std::array<uint8_t, 8> kBooleanValues{1, 0, 0, 0, 0, 0, 0, 0};

// An attribute value by its ASF type, in the runtime's byte form; nullopt
// for a size that does not fit the type or a type not read here. A Boolean,
// stored in two or four bytes, becomes one of the two Boolean values.
std::optional<StoredSpan> Value(uint16_t type, StoredSpan data, bool boolIsDword, std::span<const uint8_t> bytes,
                                uint32_t booleans, AttrDataType& runtimeType) {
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
      return StoredSpan{value.Number(data.length) != 0 ? booleans : booleans + 4, 4};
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

class HeaderParser {
 public:
  // `bytes` is the header; the Boolean values follow it at `booleans`.
  HeaderParser(std::span<const uint8_t> bytes, uint32_t booleans, AsfHeaderValues& values)
      : bytes_(bytes), booleans_(booleans), values_(values) {}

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
  static bool Is(std::span<const uint8_t> guid, const asf::Guid& wanted) {
    return std::memcmp(guid.data(), wanted.data(), wanted.size()) == 0;
  }

  bool Object(std::span<const uint8_t> guid, StoredSpan data) {
    // The objects read differ in their first byte already: one comparison
    // of the whole identifier tells.
    switch (guid[0]) {
      case asf::kFileProperties[0]:
        return !Is(guid, asf::kFileProperties) || FileProperties(data);
      case asf::kStreamProperties[0]:
        return !Is(guid, asf::kStreamProperties) || StreamProperties(data);
      case asf::kContentDescription[0]:
        return !Is(guid, asf::kContentDescription) || ContentDescription(data);
      case asf::kExtendedContentDescription[0]:
        return !Is(guid, asf::kExtendedContentDescription) || ExtendedContentDescription(data);
      case asf::kMetadata[0]:
        return !Is(guid, asf::kMetadata) || Metadata(data, AttributeSource::Metadata);
      case asf::kMetadataLibrary[0]:
        return !Is(guid, asf::kMetadataLibrary) || Metadata(data, AttributeSource::MetadataLibrary);
      case asf::kHeaderExtension[0]:
        return !Is(guid, asf::kHeaderExtension) || HeaderExtension(data);
      default:
        return true;
    }
  }

  bool HeaderExtension(StoredSpan data) {
    constexpr uint32_t skipped = kHeaderExtensionDataOffset - asf::kObjectHeaderSize;
    if (data.length < skipped) return false;
    return ObjectsIn({data.offset + skipped, data.length - skipped}, SIZE_MAX);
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
      if (!Add(AttributeSource::ExtendedContentDescription, name, type, cursor.Take(valueLength), true, 0, 0))
        return false;
    }
    return true;
  }

  // The metadata and metadata library objects share one record layout.
  bool Metadata(StoredSpan data, AttributeSource source) {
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
      if (!Add(source, name, type, cursor.Take(static_cast<size_t>(dataLength)), false, language, stream)) return false;
    }
    return true;
  }

  bool Add(AttributeSource source, StoredSpan name, uint16_t type, StoredSpan data, bool boolIsDword,
           uint16_t language, uint16_t stream) {
    FoundAttribute& found = values_.attributes.emplace_back();
    found.name = name;
    found.language = language;
    found.stream = stream;
    found.source = source;
    const std::optional<StoredSpan> value = Value(type, data, boolIsDword, bytes_, booleans_, found.type);
    if (!value) return false;
    found.value = *value;
    return true;
  }

  std::span<const uint8_t> bytes_;
  uint32_t booleans_;
  AsfHeaderValues& values_;
};

// Stored names in code-unit order, as std::u16string compares: negative,
// zero or positive as `a` comes before, with or after `b`.
int CompareNames(const ByteStore& store, StoredSpan a, StoredSpan b) {
  const size_t common = std::min(a.length, b.length) / 2;
  for (size_t i = 0; i < common; ++i) {
    const char16_t x = store.Unit(a, i);
    const char16_t y = store.Unit(b, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

// The first four code units of a stored name (missing ones as 0), so that
// comparing two keys orders two names as their first four units do.
uint64_t NameKey(const ByteStore& store, StoredSpan name) {
  uint64_t key = 0;
  const size_t units = std::min<size_t>(name.length / 2, 4);
  for (size_t i = 0; i < 4; ++i) key = (key << 16) | (i < units ? store.Unit(name, i) : 0);
  return key;
}

// Groups the attributes by name in name order, those of one name by the
// object they came from, file order kept within an object. A save stores
// the values back in that order, so the last value listed is the last
// again after it.
void SortByName(const ByteStore& store, std::vector<FoundAttribute>& attributes) {
  auto before = [&](const FoundAttribute& a, const FoundAttribute& b) {
    const int order = CompareNames(store, a.name, b.name);
    return order != 0 ? order < 0 : a.source < b.source;
  };
  // A header's few attributes sort in place, their names' first units
  // compared as one number, without the buffer std::stable_sort takes;
  // many go the way that is fast for many.
  constexpr size_t kInsertionSortLimit = 32;
  if (attributes.size() > kInsertionSortLimit) {
    std::stable_sort(attributes.begin(), attributes.end(), before);
    return;
  }
  std::array<uint64_t, kInsertionSortLimit> keys;
  for (size_t i = 0; i < attributes.size(); ++i) keys[i] = NameKey(store, attributes[i].name);
  auto keyedBefore = [&](uint64_t aKey, const FoundAttribute& a, uint64_t bKey, const FoundAttribute& b) {
    return aKey != bKey ? aKey < bKey : before(a, b);
  };
  for (size_t i = 1; i < attributes.size(); ++i) {
    if (!keyedBefore(keys[i], attributes[i], keys[i - 1], attributes[i - 1])) continue;
    FoundAttribute moved = std::move(attributes[i]);
    const uint64_t movedKey = keys[i];
    size_t j = i;
    for (; j > 0 && keyedBefore(movedKey, moved, keys[j - 1], attributes[j - 1]); --j) {
      attributes[j] = std::move(attributes[j - 1]);
      keys[j] = keys[j - 1];
    }
    attributes[j] = std::move(moved);
    keys[j] = movedKey;
  }
}

}  // namespace

bool ReadAsfHeaderValues(AsfInput& input, AsfHeaderValues& values) {
  values.attributes.clear();
  values.content = {};
  values.milliseconds = 0;
  values.kilobits = 0;
  const int64_t fileLength = input.Size();
  constexpr size_t kFixed = asf::kHeaderObjectFixedSize;
  if (fileLength < static_cast<int64_t>(kFixed)) return false;
  // One read for the fixed part and, as a rule, the whole header.
  const size_t firstRead = std::min<size_t>(kFirstReadSize, static_cast<size_t>(fileLength));
  const std::span<uint8_t> first = values.bytes.Resize(firstRead);
  if (!input.ReadAt(0, first) ||
      !asf::IsGuid(std::string_view(reinterpret_cast<const char*>(first.data()), kFixed), asf::kHeaderObject))
    return false;
  Cursor fixed(first, {0, kFixed});
  fixed.Take(16);
  const uint64_t headerSize = fixed.Number(8);
  const uint64_t count = fixed.Number(4);
  if (headerSize < kFixed || headerSize > static_cast<uint64_t>(fileLength) || headerSize > kMaxHeaderSize)
    return false;
  const std::span<uint8_t> header = values.bytes.Resize(static_cast<size_t>(headerSize));
  if (headerSize > firstRead && !input.ReadAt(static_cast<int64_t>(firstRead), header.subspan(firstRead)))
    return false;
  values.fileLength = static_cast<uint64_t>(fileLength);
  values.headerLength = static_cast<uint32_t>(headerSize);
  const uint32_t booleans = values.bytes.Append(kBooleanValues).offset;

  const std::span<const uint8_t> parsed = values.bytes.All().first(values.headerLength);
  HeaderParser parser(parsed, booleans, values);
  const StoredSpan children{static_cast<uint32_t>(kFixed), static_cast<uint32_t>(headerSize - kFixed)};
  if (!parser.ObjectsIn(children, static_cast<size_t>(count))) return false;
  SortByName(values.bytes, values.attributes);
  return true;
}

}  // namespace wmvcore
