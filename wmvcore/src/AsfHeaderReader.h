// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the attributes of an ASF file straight from its header objects,
// as TagLib lists them (content description, and the extended content
// description, metadata and metadata library attributes grouped by name in
// name order), without TagLib's whole-file parse and without building a
// TagLib value for each: every name and value is a span of the header bytes
// as read. Unlike TagLib, which keeps file order, the values of one name
// come in object order (see AsfHeaderValues::attributes).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "AsfInput.h"
#include "AttributeValue.h"
#include "platform/AnsiFile.h"

namespace wmvcore {

// The header objects that hold attributes, in the order a name's values
// are listed (see AsfHeaderValues::attributes).
enum class AttributeSource : uint8_t { ExtendedContentDescription, Metadata, MetadataLibrary };

// One attribute as found: spans of AsfHeaderValues::bytes.
struct FoundAttribute {
  StoredSpan name;   // UTF-16LE, without trailing nulls
  AttrDataType type = AttrDataType::Binary;
  StoredSpan value;  // the runtime's byte form
  uint16_t language = 0;
  uint16_t stream = 0;
  // When TagLib read the file, 1 + the index of the value as TagLib read it
  // among the originals kept beside (a save writes it back as it is: TagLib
  // cannot build every type from bytes); 0 otherwise.
  uint32_t original = 0;
  AttributeSource source = AttributeSource::ExtendedContentDescription;
};

struct AsfHeaderValues {
  // The whole header object as read (file offset 0 onwards), or for a file
  // TagLib read, the names and values it gave.
  ByteStore bytes;
  uint32_t headerLength = 0;  // how many of `bytes` are the file's header; 0 when TagLib read it
  uint64_t fileLength = 0;
  uint64_t milliseconds = 0;  // play duration less the preroll, rounded
  unsigned int kilobits = 0;  // the audio stream's average bit rate
  std::array<StoredSpan, 4> content{};  // Title, Author, Copyright, Description
  // Every attribute, grouped by name in name order. Within a name: those of
  // the extended content description, then of the metadata object, then of
  // the metadata library, each in file order. That is the order mutagen
  // shows a name's values in and TagLib's save stores them in, so a read
  // after a save lists them as before.
  std::vector<FoundAttribute> attributes;
  // The values as TagLib read them, for a file TagLib read.
  std::vector<TagLib::ASF::Attribute> originals;
};

// Reads the header into `values`, whose room is reused: a caller reading
// file after file into the same values allocates nothing once it has read
// the largest. False when the header cannot be read this way (not ASF, cut
// or inconsistent objects, or a value of a type kept only by TagLib's own
// reading, such as a GUID): the caller then reads the file with TagLib.
bool ReadAsfHeaderValues(AsfInput& input, AsfHeaderValues& values);
inline std::optional<AsfHeaderValues> ReadAsfHeaderValues(AsfInput& input) {
  std::optional<AsfHeaderValues> values(std::in_place);
  if (!ReadAsfHeaderValues(input, *values)) values.reset();
  return values;
}
inline std::optional<AsfHeaderValues> ReadAsfHeaderValues(platform::AnsiFile& file) {
  FileAsfInput input(file);
  return ReadAsfHeaderValues(input);
}

}  // namespace wmvcore
