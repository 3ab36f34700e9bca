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
#include <taglib/asffile.h>
#include <taglib/asftag.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AsfHeaderReader.h"
#include "AttributeValue.h"
#include "wmvcore/WmvCore.h"

namespace wmvcore {

enum class AttributeKind { Derived, ContentDescription, Extended };

struct AttributeEntry {
  AttributeEntry(std::u16string entryName, AttributeKind entryKind, TagLib::ASF::Attribute entryValue)
      : name(std::move(entryName)), kind(entryKind), value(std::move(entryValue)), encoded(EncodeAttribute(value)) {}
  void SetValue(TagLib::ASF::Attribute newValue) {
    value = std::move(newValue);
    encoded = EncodeAttribute(value);
  }

  std::u16string name;
  AttributeKind kind = AttributeKind::Extended;
  TagLib::ASF::Attribute value;
  // The value in the runtime's byte form, made once: callers ask for it
  // twice per attribute (size, then bytes).
  EncodedValue encoded;
};

class AttributeList {
 public:
  // Indices are 16-bit; a file with more attributes lists the first ones.
  static constexpr size_t kMaxCount = 0xFFFF;

  static AttributeList FromFile(TagLib::ASF::File& file);
  static AttributeList FromHeader(const AsfHeaderValues& header);

  size_t Count() const { return entries_.size(); }
  const AttributeEntry* At(size_t index) const;
  std::vector<uint16_t> IndicesOf(std::u16string_view name, const uint16_t* language) const;

  HRESULT Modify(size_t index, TagLib::ASF::Attribute value);
  HRESULT Add(std::u16string name, TagLib::ASF::Attribute value, size_t& index);
  HRESULT Delete(size_t index);

  bool Changed() const { return changed_; }
  void MarkWritten() { changed_ = false; }

  // Puts the listed attributes into `tag`, replacing its content
  // description and its attribute map.
  void ApplyTo(TagLib::ASF::Tag& tag) const;

 private:
  std::vector<AttributeEntry> entries_;
  std::vector<std::pair<TagLib::String, TagLib::ASF::Attribute>> otherStreams_;
  bool changed_ = false;
};

}  // namespace wmvcore
