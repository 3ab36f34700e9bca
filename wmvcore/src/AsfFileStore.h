// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the attributes of an ASF file by its system path, and writing
// them back by replacing the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "AttributeList.h"
#include "platform/FileReplacement.h"
#include "wmvcore/WmvCore.h"

namespace wmvcore {

// An opened file: where it is and what it holds.
struct AsfFileState {
  std::string ansiPath;            // the path as given, in the ANSI code page
  platform::FileIdentity identity;  // as the file was when read
  AttributeList attributes;
  // How many of the attribute list's stored bytes are the file's own, from
  // its start to the end of its header; 0 when TagLib read the file.
  uint32_t headerLength = 0;
};

// Reads the file at `path` into `state`, reusing the room of `state` and of
// `scratch` (which holds nothing of use afterwards). Fails with
// E_FILE_NOT_FOUND when the path cannot be resolved or is not a regular
// file, E_INVALID_DATA when it is not an ASF file or its header does not
// fit the file; `state` then holds nothing.
HRESULT ReadAsfFile(std::u16string_view path, AsfFileState& state, AsfHeaderValues& scratch);

// Writes the attributes into a temporary copy beside the file, checks that
// the copy's header and data are whole, brings its file-size field up to
// date and renames it over the original (see platform::FileReplacement).
// On failure the original is untouched and no copy is left. E_ACCESSDENIED
// for a read-only file or folder, E_FAIL for a file that changed since it
// was read or a write that failed.
HRESULT WriteAsfFile(const AsfFileState& state);

}  // namespace wmvcore
