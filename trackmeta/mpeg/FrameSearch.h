// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the first MPEG audio frame in a window of a few kilobytes: a
// header that the header at its computed length confirms.
#include <cstddef>

#include "Bytes.h"
#include "MpegFrame.h"
#include "VbrHeader.h"

namespace trackmeta::mpeg {

// Bytes read per window, and the last index at which a frame may begin.
inline constexpr size_t kSearchWindowSize = 3458;
inline constexpr size_t kLastCandidate = 1729;

struct FrameSearchResult {
  TMPEGFrame Frame;  // Found false when nothing was confirmed
  TVBRHeader VBR;    // the Xing/VBRI header of a confirmed frame, if any
};

// Tries the indexes 0..kLastCandidate of `window` (or fewer, for a smaller
// window) in turn. A successor header that would reach past the window's end
// counts as absent: nothing outside the window is read.
FrameSearchResult FindFirstFrame(bytes::ByteSpan window);
// The same into `result`, which keeps its texts' buffers.
void FindFirstFrame(bytes::ByteSpan window, FrameSearchResult& result);

}  // namespace trackmeta::mpeg
