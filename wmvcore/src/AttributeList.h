// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-level attributes of one opened ASF file, as the editor lists
// them, in this order:
//   - Duration (QWORD, 100 ns units), Bitrate (DWORD, bit/s), FileSize
//     (QWORD, bytes) and IsVBR (BOOL): derived from the file, read only;
//   - Title, Author, Copyright, Description: the content description, each
//     present when not empty;
//   - the extended attributes of stream 0 under their stored names.
// ffmpeg also stores the content description under the same names as
// extended attributes; those copies are folded into the content-description
// attribute (they stand in for an empty field) and are dropped when the file
// is written, so that each of the four exists once. An extended attribute of
// such a name with another value (a second author, as mutagen stores it) is
// a value of its own and is listed and kept.
// Attributes of other streams are not listed and are written back as read.
// Names and values stay spans of the header bytes as read; values set since
// are added to the same store. TagLib values are built only to save.
#include <taglib/asffile.h>
#include <taglib/asftag.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AsfHeaderReader.h"
#include "AttributeValue.h"
#include "wmvcore/WmvCore.h"

namespace wmvcore {

enum class AttributeKind { Derived, ContentDescription, Extended };

struct AttributeEntry {
  FoundAttribute stored;  // name and value in the list's byte store
  AttributeKind kind = AttributeKind::Extended;
};

class AttributeList {
 public:
  // Indices are 16-bit; a file with more attributes lists the first ones.
  static constexpr size_t kMaxCount = 0xFFFF;

  static AttributeList FromFile(TagLib::ASF::File& file);
  static AttributeList FromHeader(AsfHeaderValues header);
  // Lists what `header` holds, taking its byte store (and giving it this
  // list's old one, so that the room of both is reused).
  void Assign(AsfHeaderValues& header);
  // Lists nothing; the room stays for the next file.
  void Clear();
  // Gives back room beyond `capacity` bytes that a very large file took.
  void ShrinkTo(size_t capacity) { store_.ShrinkTo(capacity); }

  size_t Count() const { return entries_.size(); }
  const AttributeEntry* At(size_t index) const { return index < entries_.size() ? &entries_[index] : nullptr; }
  std::vector<uint16_t> IndicesOf(std::u16string_view name, const uint16_t* language) const;

  // An entry's name, its length in UTF-16 units (no terminator), and its
  // value in the runtime's byte form (strings with their terminating null).
  size_t NameLength(const AttributeEntry& entry) const { return entry.stored.name.length / 2; }
  void CopyName(const AttributeEntry& entry, char16_t* out) const;
  std::u16string Name(const AttributeEntry& entry) const { return store_.Text(entry.stored.name); }
  size_t ValueSize(const AttributeEntry& entry) const {
    return entry.stored.value.length + (entry.stored.type == AttrDataType::String ? 2 : 0);
  }
  void CopyValue(const AttributeEntry& entry, uint8_t* out) const;

  // Values are given in the runtime's byte form; E_INVALIDARG for bytes that
  // do not fit their type.
  HRESULT Modify(size_t index, AttrDataType type, uint16_t language, const uint8_t* value, uint32_t length);
  HRESULT Add(std::u16string_view name, AttrDataType type, uint16_t language, const uint8_t* value, uint32_t length,
              size_t& index);
  HRESULT Delete(size_t index);

  // The store the names and values are spans of: the header bytes as read
  // come first. Valid until the next change.
  std::span<const uint8_t> StoredBytes() const { return store_.All(); }

  bool Changed() const { return changed_; }
  void MarkWritten() { changed_ = false; }

  // Puts the listed attributes into `tag`, replacing its content
  // description and its attribute map.
  void ApplyTo(TagLib::ASF::Tag& tag) const;

 private:
  TagLib::ASF::Attribute ToTagLib(const FoundAttribute& attribute) const;

  ByteStore store_;
  std::vector<TagLib::ASF::Attribute> originals_;  // see FoundAttribute::original
  std::vector<AttributeEntry> entries_;
  std::vector<FoundAttribute> otherStreams_;
  bool changed_ = false;
};

}  // namespace wmvcore
