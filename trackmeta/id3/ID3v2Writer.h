// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an ID3v2.3 tag into a file: of the old tag's length when it has
// room and is at most 4096 bytes long, otherwise rebuilt at 4096 bytes or
// more. Either way the file is rewritten through a temporary copy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ID3v2FrameScan.h"
#include "ID3v2FrameConvert.h"

namespace trackmeta::id3 {

// A rebuilt file's tag is this long at least, leaving room for later edits
// in place.
inline constexpr int64_t kRebuiltTagSize = 4096;

// Bytes the tag needs without padding: header and frames.
int64_t NeededTagSize(const std::vector<Frame23>& frames);

// The tag, `totalSize` bytes long: header, the frames in order, zero
// padding.
std::string BuildID3v2Tag(const std::vector<Frame23>& frames, int64_t totalSize);

// Writes `frames` as the tag of the file whose current tag `existing`
// describes: of that tag's length when it has room and is at most 4096
// bytes long, otherwise of kRebuiltTagSize or what the frames need. A
// non-empty `newEndTag` replaces as many bytes at the file's end (its ID3v1
// tag) in the same rewrite, so that both tags change together or not at all.
bool WriteID3v2Tag(std::string_view fileName, const ID3v2TagArea& existing, const std::vector<Frame23>& frames,
                   std::string_view newEndTag = {});

// Replaces the file by `tag` followed by its bytes from `audioOffset` on
// (the last newEndTag.size() of them replaced by `newEndTag`), through a
// temporary file beside it; on failure the file is untouched.
bool RebuildWithTag(std::string_view fileName, std::string_view tag, int64_t audioOffset,
                    std::string_view newEndTag = {});

}  // namespace trackmeta::id3
