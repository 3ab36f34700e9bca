#pragma once
// Writing an ID3v2.3 tag into a file: in place when the file's tag has room
// and is at most 4096 bytes long, otherwise by rebuilding the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "id3/ID3v2FrameScan.h"
#include "id3/ID3v2Frames.h"

namespace trackmeta::id3 {

// A rebuilt file's tag is this long at least, leaving room for later edits
// in place.
inline constexpr int64_t kRebuiltTagSize = 4096;

// Bytes the tag needs without padding: header, the present known frames
// (empty data = left out) and the carried frames.
int64_t NeededTagSize(const KnownFrameData& frames, std::string_view carried);

// The tag, `totalSize` bytes long: header, known frames in table order,
// carried frames, zero padding. Texts go out as ANSI bytes under encoding 0.
std::string BuildID3v2Tag(const KnownFrameData& frames, std::string_view carried,
                          int64_t totalSize);

// Writes `frames` (and the frames `existing` carries) into the file whose
// current tag `existing` describes.
bool WriteID3v2Tag(std::string_view fileName, const ID3v2TagArea& existing,
                   const KnownFrameData& frames);

// Replaces the file by `tag` followed by its bytes from `audioOffset` on,
// through a temporary file beside it; on failure the file is untouched.
bool RebuildWithTag(std::string_view fileName, std::string_view tag, int64_t audioOffset);

}  // namespace trackmeta::id3
