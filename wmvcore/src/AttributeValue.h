// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Attribute values in the runtime's typed byte form (data type plus
// little-endian bytes; strings UTF-16LE without their terminating null),
// held as spans of one byte store, and their conversions to and from
// TagLib's ASF attributes, which only a save needs.
#include <taglib/asfattribute.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wmvcore/WmvCore.h"

namespace wmvcore {

// Bytes [offset, offset + length) of a byte store.
struct StoredSpan {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// Allocates like std::allocator but leaves new elements uninitialised: a
// store about to be filled by a read or a copy need not be zeroed first.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

// A store of attribute bytes: a file's header as read, and what is added
// to it later. Spans stay valid while it grows. Cleared, it keeps its
// room for the next file.
class ByteStore {
 public:
  using Buffer = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

  ByteStore() = default;
  explicit ByteStore(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  std::span<const uint8_t> Bytes(StoredSpan span) const { return {bytes_.data() + span.offset, span.length}; }
  std::span<const uint8_t> All() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }
  void Reserve(size_t size) { bytes_.reserve(size); }
  // Makes the store `size` bytes long, keeping the bytes it had up to that
  // size and leaving any new ones uninitialised, to be read into.
  std::span<uint8_t> Resize(size_t size) {
    bytes_.resize(size);
    return bytes_;
  }
  void swap(ByteStore& other) noexcept { bytes_.swap(other.bytes_); }
  // Gives back the room a very large header took.
  void ShrinkTo(size_t capacity) {
    if (bytes_.capacity() > capacity) Buffer().swap(bytes_);
  }

  StoredSpan Append(std::span<const uint8_t> bytes);
  // UTF-16 text, stored little-endian.
  StoredSpan AppendText(std::u16string_view text);
  StoredSpan AppendNumber(uint64_t value, int byteCount);
  // The TagLib value's byte form; nullopt for a type the runtime does not
  // give (none that TagLib reads).
  std::optional<StoredSpan> AppendAttribute(const TagLib::ASF::Attribute& attribute, AttrDataType& type);

  // Code unit i of stored UTF-16 text.
  char16_t Unit(StoredSpan text, size_t i) const {
    const uint8_t* unit = bytes_.data() + text.offset + 2 * i;
    return static_cast<char16_t>(unit[0] | unit[1] << 8);
  }
  std::u16string Text(StoredSpan text) const;
  // Stored UTF-16 text into `out`, text.length / 2 code units.
  void CopyText(StoredSpan text, char16_t* out) const;
  bool Equal(StoredSpan a, StoredSpan b) const;

 private:
  Buffer bytes_;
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
inline bool SameAttributeName(const ByteStore& store, StoredSpan a, std::u16string_view b) {
  if (a.length != b.size() * 2) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (FoldAscii(store.Unit(a, i)) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace wmvcore
