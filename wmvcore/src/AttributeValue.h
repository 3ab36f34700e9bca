// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Attribute values in the runtime's typed byte form (data type plus
// little-endian bytes; strings UTF-16LE without their terminating null),
// held as spans of one byte store, and their conversions to and from
// TagLib's ASF attributes, which only a save needs.
#include <taglib/asfattribute.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wmvcore/WmvCore.h"

namespace wmvcore {

// Bytes [offset, offset + length) of a byte store.
struct StoredSpan {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// A store of attribute bytes: a file's header as read, and what is added
// to it later. Spans stay valid while it grows.
class ByteStore {
 public:
  ByteStore() = default;
  explicit ByteStore(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::span<const uint8_t> Bytes(StoredSpan span) const { return {bytes_.data() + span.offset, span.length}; }
  std::span<const uint8_t> All() const { return bytes_; }
  StoredSpan Append(std::span<const uint8_t> bytes);
  // UTF-16 text, stored little-endian.
  StoredSpan AppendText(std::u16string_view text);
  StoredSpan AppendNumber(uint64_t value, int byteCount);
  // The TagLib value's byte form; nullopt for a type the runtime does not
  // give (none that TagLib reads).
  std::optional<StoredSpan> AppendAttribute(const TagLib::ASF::Attribute& attribute, AttrDataType& type);

  // Code unit i of stored UTF-16 text.
  char16_t Unit(StoredSpan text, size_t i) const {
    return static_cast<char16_t>(bytes_[text.offset + 2 * i] | bytes_[text.offset + 2 * i + 1] << 8);
  }
  std::u16string Text(StoredSpan text) const;
  bool Equal(StoredSpan a, StoredSpan b) const;

 private:
  std::vector<uint8_t> bytes_;
};

// The byte form of a value given to the runtime: strings end at their first
// null (whether or not one was passed), a Boolean becomes 0 or 1 in four
// bytes. nullopt when the bytes do not fit the type (wrong size, odd string
// length) or the type cannot be stored (GUID).
std::optional<std::vector<uint8_t>> NormalisedValue(AttrDataType type, const uint8_t* bytes, uint32_t length);

// A TagLib attribute of the stored value; nullopt for a GUID, which TagLib
// offers no way to build.
std::optional<TagLib::ASF::Attribute> TagLibAttribute(AttrDataType type, std::span<const uint8_t> bytes);

TagLib::String TagLibText(std::span<const uint8_t> utf16le);
std::u16string ToUtf16(const TagLib::String& text);
TagLib::String FromUtf16(std::u16string_view text);

// Names compare with ASCII letters folded, as attribute names do.
inline char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool SameAttributeName(std::u16string_view a, std::u16string_view b);
bool SameAttributeName(const ByteStore& store, StoredSpan a, std::u16string_view b);

}  // namespace wmvcore
