/*
 * Converts attribute values between TagLib's types and the bytes exchanged with callers, and
 * strings between TagLib and UTF-16. Numbers have a fixed little-endian width per type, which
 * decoding insists on. Strings gain a closing null when encoded and are cut at their first null
 * when decoded. The string conversions also serve the attribute list for names.
 */
#include "AttributeValue.h"

#include <algorithm>

namespace wmvcore {
namespace {

using TagLib::ASF::Attribute;

void AppendLittleEndian(std::vector<uint8_t>& out, uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// byteCount must not exceed 8, or the shift would pass the width of the result.
uint64_t ReadLittleEndian(const uint8_t* bytes, uint32_t byteCount) {
  uint64_t value = 0;
  for (uint32_t i = 0; i < byteCount; ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

// The text "AB" becomes 41 00 42 00 00 00, and an empty text still gives the two null bytes.
std::vector<uint8_t> StringBytes(const TagLib::String& text) {
  const std::u16string units = ToUtf16(text);
  std::vector<uint8_t> out;
  out.reserve(units.size() * 2 + 2);
  for (char16_t unit : units) AppendLittleEndian(out, unit, 2);
  AppendLittleEndian(out, 0, 2);
  return out;
}

std::optional<Attribute> DecodeString(const uint8_t* bytes, uint32_t length) {
  // An odd length would make the last two-byte read run past the end. Zero is accepted and gives
  // an empty string.
  if (length % 2 != 0) return std::nullopt;
  std::u16string text;
  text.reserve(length / 2);
  for (uint32_t i = 0; i < length; i += 2) text.push_back(static_cast<char16_t>(ReadLittleEndian(bytes + i, 2)));
  // The stored value ends at its first null, whether or not one was passed.
  text.resize(std::min(text.size(), text.find(u'\0')));
  return Attribute(FromUtf16(text));
}

}  // namespace

EncodedValue EncodeAttribute(const Attribute& attribute) {
  EncodedValue out;
  switch (attribute.type()) {
    case Attribute::UnicodeType:
      out.type = AttrDataType::String;
      out.bytes = StringBytes(attribute.toString());
      break;
    case Attribute::DWordType:
      out.type = AttrDataType::Dword;
      AppendLittleEndian(out.bytes, attribute.toUInt(), 4);
      break;
    case Attribute::QWordType:
      out.type = AttrDataType::Qword;
      AppendLittleEndian(out.bytes, attribute.toULongLong(), 8);
      break;
    case Attribute::BoolType:
      out.type = AttrDataType::Bool;
      // A boolean takes four bytes here, and any nonzero value is written as 1.
      AppendLittleEndian(out.bytes, attribute.toBool() != 0 ? 1 : 0, 4);
      break;
    case Attribute::WordType:
      out.type = AttrDataType::Word;
      AppendLittleEndian(out.bytes, attribute.toUShort(), 2);
      break;
    case Attribute::GuidType:
    case Attribute::BytesType: {
      out.type = attribute.type() == Attribute::GuidType ? AttrDataType::Guid : AttrDataType::Binary;
      const TagLib::ByteVector data = attribute.toByteVector();
      out.bytes.assign(data.begin(), data.end());
      break;
    }
  }
  return out;
}

std::optional<Attribute> DecodeAttribute(AttrDataType type, const uint8_t* bytes, uint32_t length) {
  // A null pointer is accepted only with length 0, which then yields an empty string or binary
  // value; the fixed-width types reject that length themselves.
  if (bytes == nullptr && length != 0) return std::nullopt;
  switch (type) {
    case AttrDataType::String:
      return DecodeString(bytes, length);
    case AttrDataType::Dword:
      if (length != 4) return std::nullopt;
      return Attribute(static_cast<unsigned int>(ReadLittleEndian(bytes, 4)));
    case AttrDataType::Qword:
      if (length != 8) return std::nullopt;
      return Attribute(static_cast<unsigned long long>(ReadLittleEndian(bytes, 8)));
    case AttrDataType::Bool:
      if (length != 4) return std::nullopt;
      return Attribute(ReadLittleEndian(bytes, 4) != 0);
    case AttrDataType::Word:
      if (length != 2) return std::nullopt;
      return Attribute(static_cast<unsigned short>(ReadLittleEndian(bytes, 2)));
    case AttrDataType::Binary:
      return Attribute(TagLib::ByteVector(reinterpret_cast<const char*>(bytes), length));
    case AttrDataType::Guid:
      break;  // TagLib offers no way to build a GUID attribute
  }
  return std::nullopt;
}

std::u16string ToUtf16(const TagLib::String& text) {
  const TagLib::ByteVector data = text.data(TagLib::String::UTF16LE);
  std::u16string out;
  out.reserve(data.size() / 2);
  // A leftover odd byte is ignored. The bytes pass through uint8_t because a negative char would
  // otherwise set the upper bits of the unit.
  for (unsigned int i = 0; i + 1 < data.size(); i += 2)
    out.push_back(static_cast<char16_t>(static_cast<uint8_t>(data[i]) | (static_cast<uint8_t>(data[i + 1]) << 8)));
  return out;
}

TagLib::String FromUtf16(std::u16string_view text) {
  TagLib::ByteVector data;
  // Code units are copied one by one, low byte first to match the UTF16LE named below, so a
  // surrogate pair stays two units.
  for (char16_t unit : text) {
    data.append(static_cast<char>(unit & 0xFF));
    data.append(static_cast<char>(unit >> 8));
  }
  return TagLib::String(data, TagLib::String::UTF16LE);
}

bool SameAttributeName(std::u16string_view a, std::u16string_view b) {
  // Only a to z are folded, so accented letters must match exactly.
  auto fold = [](char16_t c) -> char16_t { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  // The sizes are compared first, which keeps std::equal from reading past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace wmvcore
