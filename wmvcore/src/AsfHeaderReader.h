#pragma once
// Reading the attributes of an ASF file straight from its header objects,
// in the form TagLib gives them (content description, and the extended
// content description, metadata and metadata library attributes grouped by
// name in name order), without TagLib's whole-file parse. Unlike TagLib,
// which keeps file order, the values of one name come in object order (see
// AsfHeaderValues::attributes).
#include <taglib/asfattribute.h>
#include <taglib/tstring.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AsfInput.h"
#include "platform/AnsiFile.h"

namespace wmvcore {

struct AsfHeaderValues {
  uint64_t fileLength = 0;
  uint64_t milliseconds = 0;  // play duration less the preroll, rounded
  unsigned int kilobits = 0;  // the audio stream's average bit rate
  std::array<TagLib::String, 4> content;  // Title, Author, Copyright, Description
  // Every attribute, grouped by name in name order. Within a name: those of
  // the extended content description, then of the metadata object, then of
  // the metadata library, each in file order. That is the order mutagen
  // shows a name's values in and TagLib's save stores them in, so a read
  // after a save lists them as before.
  std::vector<std::pair<std::u16string, TagLib::ASF::Attribute>> attributes;
};

// nullopt when the header cannot be read this way (not ASF, cut or
// inconsistent objects, or a value of a type kept only by TagLib's own
// reading, such as a GUID): the caller then reads the file with TagLib.
std::optional<AsfHeaderValues> ReadAsfHeaderValues(AsfInput& input);
inline std::optional<AsfHeaderValues> ReadAsfHeaderValues(platform::AnsiFile& file) {
  FileAsfInput input(file);
  return ReadAsfHeaderValues(input);
}

}  // namespace wmvcore
