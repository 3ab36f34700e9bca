#pragma once
// Writing an Ogg Vorbis file anew with new header pages.
#include <cstdint>
#include <string_view>
#include <vector>

namespace trackmeta::ogg {

// Replaces the file at `ansiPath` (through a temporary file beside it) by:
// its bytes in front of `secondPagePos`, the new header `pages`, and its
// bytes from `oldPagesEnd` on. When the header takes another number of
// pages than before (`sequenceShift` not 0), every later page of the
// stream `serial` is renumbered by the shift and given its new checksum; a
// later part that is not a sequence of whole pages then refuses the save.
// On any failure the file is untouched.
bool RebuildFile(std::string_view ansiPath, int64_t secondPagePos, const std::vector<std::vector<uint8_t>>& pages,
                 int64_t oldPagesEnd, uint32_t serial, int64_t sequenceShift);

}  // namespace trackmeta::ogg
