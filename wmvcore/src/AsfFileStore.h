#pragma once
// Reading the attributes of an ASF file by its system path, and writing
// them back by replacing the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "AttributeList.h"
#include "wmvcore/WmvCore.h"

namespace wmvcore {

// An opened file: where it is and what it holds.
struct AsfFileState {
  std::string ansiPath;            // the path as given, in the ANSI code page
  std::filesystem::path nativePath;
  AttributeList attributes;
};

// Fails with E_FILE_NOT_FOUND when the path cannot be resolved or the file
// read, E_INVALID_DATA when it is not an ASF file.
HRESULT ReadAsfFile(std::u16string_view path, std::optional<AsfFileState>& opened);

// Writes the attributes into a copy beside the file ("<name>~") and renames
// it over the original, whose Windows attributes are carried over; the
// original is untouched on failure. E_ACCESSDENIED for a read-only file.
HRESULT WriteAsfFile(const AsfFileState& state);

}  // namespace wmvcore
