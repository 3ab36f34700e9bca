#include "AsfHeaderReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <vector>

#include "AsfObjects.h"

namespace wmvcore {
namespace {

using TagLib::ASF::Attribute;

constexpr size_t kHeaderExtensionDataOffset = 46;
// A header this large is read by TagLib rather than held in memory here.
constexpr uint64_t kMaxHeaderSize = 64u << 20;

// Bounds-checked little-endian reads over one object's bytes.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool Has(size_t n) const { return bytes_.size() - pos_ >= n; }
  uint64_t Number(size_t n) {
    uint64_t value = 0;
    for (size_t i = n; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes_[pos_ + i]);
    pos_ += n;
    return value;
  }
  std::string_view Take(size_t n) {
    const std::string_view piece = bytes_.substr(pos_, n);
    pos_ += n;
    return piece;
  }
  size_t Position() const { return pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// UTF-16LE bytes without their trailing nulls, as TagLib reads text.
std::string_view WithoutTrailingNulls(std::string_view bytes) {
  size_t size = bytes.size() & ~size_t{1};
  while (size >= 2 && bytes[size - 1] == '\0' && bytes[size - 2] == '\0') size -= 2;
  return bytes.substr(0, size);
}

TagLib::String Utf16Text(std::string_view bytes) {
  const std::string_view text = WithoutTrailingNulls(bytes);
  return TagLib::String(TagLib::ByteVector(text.data(), static_cast<unsigned int>(text.size())), TagLib::String::UTF16LE);
}

std::u16string Utf16Name(std::string_view bytes) {
  const std::string_view text = WithoutTrailingNulls(bytes);
  std::u16string name(text.size() / 2, u'\0');
  for (size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char16_t>(static_cast<uint8_t>(text[2 * i]) | static_cast<uint8_t>(text[2 * i + 1]) << 8);
  return name;
}

// One attribute value by its ASF type; nullopt for a size that does not
// fit the type or a type not built here.
std::optional<Attribute> Value(uint16_t type, std::string_view data, bool boolIsDword) {
  Cursor value(data);
  switch (type) {
    case 0:
      return Attribute(Utf16Text(data));
    case 1:
      return Attribute(TagLib::ByteVector(data.data(), static_cast<unsigned int>(data.size())));
    case 2:
      if (data.size() != (boolIsDword ? 4u : 2u)) return std::nullopt;
      return Attribute(value.Number(data.size()) != 0);
    case 3:
      if (data.size() != 4) return std::nullopt;
      return Attribute(static_cast<unsigned int>(value.Number(4)));
    case 4:
      if (data.size() != 8) return std::nullopt;
      return Attribute(static_cast<unsigned long long>(value.Number(8)));
    case 5:
      if (data.size() != 2) return std::nullopt;
      return Attribute(static_cast<unsigned short>(value.Number(2)));
    default:
      return std::nullopt;
  }
}

// The objects that hold attributes, in the order a name's values are
// listed: the order in which mutagen shows them and TagLib's save stores
// them (the first value of a name in the extended content description, the
// others in the metadata objects), whatever the objects' places in the file.
enum class AttributeObject { ExtendedContentDescription, Metadata, MetadataLibrary };

struct FoundAttribute {
  AttributeObject object;
  std::u16string name;
  Attribute value;
};

class HeaderParser {
 public:
  explicit HeaderParser(AsfHeaderValues& values) : values_(values) {}

  // Every attribute met, in file order.
  std::vector<FoundAttribute>& Attributes() { return attributes_; }

  bool Objects(std::string_view bytes, size_t count) {
    Cursor cursor(bytes);
    for (size_t i = 0; i < count && cursor.Has(asf::kObjectHeaderSize); ++i) {
      const std::string_view guid = cursor.Take(16);
      const uint64_t size = cursor.Number(8);
      if (size < asf::kObjectHeaderSize || !cursor.Has(size - asf::kObjectHeaderSize)) return false;
      const std::string_view data = cursor.Take(size - asf::kObjectHeaderSize);
      if (!Object(guid, data)) return false;
    }
    return true;
  }

 private:
  bool Object(std::string_view guid, std::string_view data) {
    if (asf::IsGuid(guid, asf::kFileProperties)) return FileProperties(data);
    if (asf::IsGuid(guid, asf::kStreamProperties)) return StreamProperties(data);
    if (asf::IsGuid(guid, asf::kContentDescription)) return ContentDescription(data);
    if (asf::IsGuid(guid, asf::kExtendedContentDescription)) return ExtendedContentDescription(data);
    if (asf::IsGuid(guid, asf::kMetadata)) return Metadata(data, AttributeObject::Metadata);
    if (asf::IsGuid(guid, asf::kMetadataLibrary)) return Metadata(data, AttributeObject::MetadataLibrary);
    if (asf::IsGuid(guid, asf::kHeaderExtension)) {
      if (data.size() < kHeaderExtensionDataOffset - asf::kObjectHeaderSize) return false;
      return Objects(data.substr(kHeaderExtensionDataOffset - asf::kObjectHeaderSize), SIZE_MAX);
    }
    return true;
  }

  bool FileProperties(std::string_view data) {
    Cursor cursor(data);
    if (!cursor.Has(64)) return false;
    cursor.Take(40);  // file id, file size, creation date, packet count
    const uint64_t playDuration = cursor.Number(8);
    cursor.Take(8);  // send duration
    const uint64_t preroll = cursor.Number(8);
    const double milliseconds = static_cast<double>(playDuration) / 10000.0 - static_cast<double>(preroll);
    values_.milliseconds = milliseconds > 0 ? static_cast<uint64_t>(milliseconds + 0.5) : 0;
    return true;
  }

  bool StreamProperties(std::string_view data) {
    // The audio format (WAVEFORMATEX) follows 54 bytes of stream data; its
    // average bytes per second are at 8 bytes into it.
    Cursor cursor(data);
    if (!cursor.Has(66)) return true;
    cursor.Take(62);
    const uint64_t averageBytesPerSecond = cursor.Number(4);
    values_.kilobits = static_cast<unsigned int>(std::lround(static_cast<double>(averageBytesPerSecond) * 8.0 / 1000.0));
    return true;
  }

  bool ContentDescription(std::string_view data) {
    Cursor cursor(data);
    if (!cursor.Has(10)) return false;
    std::array<size_t, 5> lengths{};
    for (size_t& length : lengths) length = cursor.Number(2);
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (!cursor.Has(lengths[i])) return false;
      const TagLib::String text = Utf16Text(cursor.Take(lengths[i]));
      if (i < values_.content.size()) values_.content[i] = text;  // the fifth is the rating
    }
    return true;
  }

  bool ExtendedContentDescription(std::string_view data) {
    Cursor cursor(data);
    if (!cursor.Has(2)) return false;
    for (uint64_t count = cursor.Number(2); count > 0; --count) {
      if (!cursor.Has(2)) return false;
      const size_t nameLength = cursor.Number(2);
      if (!cursor.Has(nameLength + 4)) return false;
      std::u16string name = Utf16Name(cursor.Take(nameLength));
      const auto type = static_cast<uint16_t>(cursor.Number(2));
      const size_t valueLength = cursor.Number(2);
      if (!cursor.Has(valueLength)) return false;
      std::optional<Attribute> value = Value(type, cursor.Take(valueLength), true);
      if (!value) return false;
      attributes_.push_back({AttributeObject::ExtendedContentDescription, std::move(name), std::move(*value)});
    }
    return true;
  }

  // The metadata and metadata library objects share one record layout.
  bool Metadata(std::string_view data, AttributeObject object) {
    Cursor cursor(data);
    if (!cursor.Has(2)) return false;
    for (uint64_t count = cursor.Number(2); count > 0; --count) {
      if (!cursor.Has(12)) return false;
      const auto language = static_cast<int>(cursor.Number(2));
      const auto stream = static_cast<int>(cursor.Number(2));
      const size_t nameLength = cursor.Number(2);
      const auto type = static_cast<uint16_t>(cursor.Number(2));
      const uint64_t dataLength = cursor.Number(4);
      if (!cursor.Has(nameLength) || !cursor.Has(nameLength + dataLength)) return false;
      std::u16string name = Utf16Name(cursor.Take(nameLength));
      std::optional<Attribute> value = Value(type, cursor.Take(static_cast<size_t>(dataLength)), false);
      if (!value) return false;
      value->setLanguage(language);
      value->setStream(stream);
      attributes_.push_back({object, std::move(name), std::move(*value)});
    }
    return true;
  }

  AsfHeaderValues& values_;
  std::vector<FoundAttribute> attributes_;
};

}  // namespace

std::optional<AsfHeaderValues> ReadAsfHeaderValues(AsfInput& input) {
  const int64_t fileLength = input.Size();
  uint8_t head[asf::kHeaderObjectFixedSize];
  if (fileLength < static_cast<int64_t>(sizeof head) || !input.ReadAt(0, head) ||
      !asf::IsGuid(head, asf::kHeaderObject))
    return std::nullopt;
  Cursor fixed({reinterpret_cast<const char*>(head), sizeof head});
  fixed.Take(16);
  const uint64_t headerSize = fixed.Number(8);
  const uint64_t count = fixed.Number(4);
  if (headerSize < sizeof head || headerSize > static_cast<uint64_t>(fileLength) || headerSize > kMaxHeaderSize)
    return std::nullopt;
  std::string header(static_cast<size_t>(headerSize - sizeof head), '\0');
  if (!input.ReadAt(sizeof head, {reinterpret_cast<uint8_t*>(header.data()), header.size()})) return std::nullopt;

  AsfHeaderValues values;
  values.fileLength = static_cast<uint64_t>(fileLength);
  HeaderParser parser(values);
  if (!parser.Objects(header, static_cast<size_t>(count))) return std::nullopt;
  // Grouped by name in name order; within a name by object, file order kept
  // within an object. A save stores the values back in that order, so the
  // last value listed is the last again after it.
  std::vector<FoundAttribute>& found = parser.Attributes();
  std::stable_sort(found.begin(), found.end(), [](const FoundAttribute& a, const FoundAttribute& b) {
    return std::tie(a.name, a.object) < std::tie(b.name, b.object);
  });
  values.attributes.reserve(found.size());
  for (FoundAttribute& attribute : found) values.attributes.emplace_back(std::move(attribute.name), std::move(attribute.value));
  return values;
}

}  // namespace wmvcore
