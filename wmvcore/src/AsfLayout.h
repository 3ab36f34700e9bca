// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top-level layout of an ASF file that a save must keep consistent: the
// header object's size and the place of the file-size field of its File
// Properties object.
#include <cstdint>
#include <optional>

#include "AsfInput.h"
#include "platform/AnsiFile.h"

namespace wmvcore {

struct AsfLayout {
  int64_t fileSize = 0;
  int64_t headerSize = 0;
  // Offset of the 64-bit file size in the File Properties object; nullopt
  // when the header has no such object.
  std::optional<int64_t> fileSizeField;
};

// nullopt when the file does not begin with an ASF header object, or that
// object (or one of its children) claims more bytes than there are.
std::optional<AsfLayout> ReadAsfLayout(AsfInput& input);
inline std::optional<AsfLayout> ReadAsfLayout(platform::AnsiFile& file) {
  FileAsfInput input(file);
  return ReadAsfLayout(input);
}

// Stores the file's actual size in its File Properties object, when it has one.
bool WriteFileSizeField(platform::AnsiFile& file, const AsfLayout& layout);

}  // namespace wmvcore
