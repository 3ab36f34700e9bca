// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttributeValue.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wmvcore {
namespace {

using TagLib::ASF::Attribute;

// Byte i lands in bits 8i to 8i + 7, so the result does not depend on the machine's byte order:
// bytes 34 12 give 0x1234. Callers keep byteCount at 8 or less, since a shift by 64 or more is
// undefined.
uint64_t ReadLittleEndian(const uint8_t* bytes, size_t byteCount) {
  uint64_t value = 0;
  for (size_t i = 0; i < byteCount; ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

}  // namespace

StoredSpan ByteStore::Append(std::span<const uint8_t> bytes) {
  // Taken before the insert, while the store's size is still the offset at which the new bytes
  // will begin.
  const StoredSpan span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(bytes.size())};
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return span;
}

StoredSpan ByteStore::AppendText(std::u16string_view text) {
  const StoredSpan span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(text.size() * 2)};
  bytes_.resize(bytes_.size() + span.length);
  // Fetched only after the resize, which may move the buffer. The new bytes are uninitialised, so
  // the code below has to fill all of them.
  uint8_t* out = bytes_.data() + span.offset;
  if constexpr (std::endian::native == std::endian::little) {
    if (!text.empty()) std::memcpy(out, text.data(), span.length);
  } else {
    for (char16_t unit : text) {
      *out++ = static_cast<uint8_t>(unit);
      *out++ = static_cast<uint8_t>(unit >> 8);
    }
  }
  return span;
}

// Keeps the lowest byteCount bytes, lowest first, and drops the rest: 0x1234 in four bytes is
// stored as 34 12 00 00.
StoredSpan ByteStore::AppendNumber(uint64_t value, int byteCount) {
  const StoredSpan span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(byteCount)};
  bytes_.resize(bytes_.size() + span.length);
  for (int i = 0; i < byteCount; ++i) bytes_[span.offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return span;
}

std::optional<StoredSpan> ByteStore::AppendAttribute(const Attribute& attribute, AttrDataType& type) {
  switch (attribute.type()) {
    case Attribute::UnicodeType:
      type = AttrDataType::String;
      return AppendText(ToUtf16(attribute.toString()));
    case Attribute::DWordType:
      type = AttrDataType::Dword;
      return AppendNumber(attribute.toUInt(), 4);
    case Attribute::QWordType:
      type = AttrDataType::Qword;
      return AppendNumber(attribute.toULongLong(), 8);
    case Attribute::BoolType:
      type = AttrDataType::Bool;
      // Four bytes holding 0 or 1, the form NormalisedValue also gives, so equal Booleans have
      // equal bytes.
      return AppendNumber(attribute.toBool() ? 1 : 0, 4);
    case Attribute::WordType:
      type = AttrDataType::Word;
      return AppendNumber(attribute.toUShort(), 2);
    case Attribute::GuidType:
    case Attribute::BytesType: {
      type = attribute.type() == Attribute::GuidType ? AttrDataType::Guid : AttrDataType::Binary;
      const TagLib::ByteVector data = attribute.toByteVector();
      return Append({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
    }
  }
  return std::nullopt;
}

std::u16string ByteStore::Text(StoredSpan text) const {
  // Halving drops an odd last byte: a span of 5 bytes gives 2 units.
  std::u16string out(text.length / 2, u'\0');
  CopyText(text, out.data());
  return out;
}

void ByteStore::CopyText(StoredSpan text, char16_t* out) const {
  const size_t units = text.length / 2;
  if constexpr (std::endian::native == std::endian::little) {
    // Copied rather than viewed as char16_t, because a text stored after a value of odd length
    // begins at an odd offset.
    if (units != 0) std::memcpy(out, bytes_.data() + text.offset, units * 2);
  } else {
    for (size_t i = 0; i < units; ++i) out[i] = Unit(text, i);
  }
}

// Compares raw bytes, so letter case counts, unlike in SameAttributeName. Types are not compared:
// a Dword of 1 and a true Bool are both 01 00 00 00, so a caller to whom the type matters has to
// check it as well.
bool ByteStore::Equal(StoredSpan a, StoredSpan b) const {
  return a.length == b.length && std::memcmp(bytes_.data() + a.offset, bytes_.data() + b.offset, a.length) == 0;
}

std::optional<std::vector<uint8_t>> NormalisedValue(AttrDataType type, const uint8_t* bytes, uint32_t length) {
  // A null pointer is accepted with length 0 and gives an empty String or Binary; the other types
  // then fail their size check.
  if (bytes == nullptr && length != 0) return std::nullopt;
  auto sized = [&](uint32_t size) -> std::optional<std::vector<uint8_t>> {
    if (length != size) return std::nullopt;
    return std::vector<uint8_t>(bytes, bytes + length);
  };
  switch (type) {
    case AttrDataType::String: {
      if (length % 2 != 0) return std::nullopt;
      // Steps by whole code units, so a zero byte ends the text only when its partner is zero too:
      // 41 00 42 00 00 00 gives 41 00 42 00, while 00 01 is one unit, U+0100, and is kept. The
      // even length checked above keeps bytes[end + 1] in range.
      uint32_t end = 0;
      while (end < length && (bytes[end] != 0 || bytes[end + 1] != 0)) end += 2;
      return std::vector<uint8_t>(bytes, bytes + end);
    }
    case AttrDataType::Dword:
      return sized(4);
    case AttrDataType::Qword:
      return sized(8);
    case AttrDataType::Word:
      return sized(2);
    case AttrDataType::Bool:
      if (length != 4) return std::nullopt;
      // Tests all four bytes, so 00 01 00 00 counts as true and becomes 01 00 00 00.
      return std::vector<uint8_t>{static_cast<uint8_t>(ReadLittleEndian(bytes, 4) != 0), 0, 0, 0};
    case AttrDataType::Binary:
      return std::vector<uint8_t>(bytes, bytes + length);
    case AttrDataType::Guid:
      break;  // TagLib offers no way to build a GUID attribute
  }
  return std::nullopt;
}

std::optional<Attribute> TagLibAttribute(AttrDataType type, std::span<const uint8_t> bytes) {
  // Read for every type but used only by the numeric ones; the limit of 8 keeps a long string or
  // binary within the 64-bit shift. Sizes are not checked here as they are in NormalisedValue: too
  // few bytes give a number with zero high bytes.
  const uint64_t number = ReadLittleEndian(bytes.data(), std::min<size_t>(bytes.size(), 8));
  switch (type) {
    case AttrDataType::String:
      return Attribute(TagLibText(bytes));
    case AttrDataType::Dword:
      // The cast picks the constructor, and with it the type TagLib gives the attribute.
      return Attribute(static_cast<unsigned int>(number));
    case AttrDataType::Qword:
      return Attribute(static_cast<unsigned long long>(number));
    case AttrDataType::Bool:
      return Attribute(number != 0);
    case AttrDataType::Word:
      return Attribute(static_cast<unsigned short>(number));
    case AttrDataType::Binary:
      return Attribute(TagLib::ByteVector(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size())));
    case AttrDataType::Guid:
      break;
  }
  return std::nullopt;
}

TagLib::String TagLibText(std::span<const uint8_t> utf16le) {
  return TagLib::String(
      TagLib::ByteVector(reinterpret_cast<const char*>(utf16le.data()), static_cast<unsigned int>(utf16le.size())),
      TagLib::String::UTF16LE);
}

std::u16string ToUtf16(const TagLib::String& text) {
  const TagLib::ByteVector data = text.data(TagLib::String::UTF16LE);
  std::u16string out;
  out.reserve(data.size() / 2);
  // The bound skips an odd last byte and holds for empty data. Each char goes through uint8_t
  // because a signed one, such as 0xE9, would be extended and overwrite the high byte.
  for (unsigned int i = 0; i + 1 < data.size(); i += 2)
    out.push_back(static_cast<char16_t>(static_cast<uint8_t>(data[i]) | (static_cast<uint8_t>(data[i + 1]) << 8)));
  return out;
}

TagLib::String FromUtf16(std::u16string_view text) {
  TagLib::ByteVector data;
  // Splits each unit by value, low byte first, so the bytes are UTF-16LE on any machine.
  for (char16_t unit : text) {
    data.append(static_cast<char>(unit & 0xFF));
    data.append(static_cast<char>(unit >> 8));
  }
  return TagLib::String(data, TagLib::String::UTF16LE);
}

bool SameAttributeName(std::u16string_view a, std::u16string_view b) {
  // The sizes must match first, since std::equal takes its length from a alone and would otherwise
  // read past a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace wmvcore
