// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSearch.h"

namespace trackmeta::mpeg {
namespace {

constexpr size_t kHeaderSize = 4;

// The length of the frame whose header begins at `index`; 0 when there is
// none or the window ends within the header.
uint16_t FrameLengthAt(bytes::ByteSpan window, size_t index) {
  return index <= window.size() && window.size() - index >= kHeaderSize ? HeaderFrameLength(&window[index]) : 0;
}

}  // namespace

FrameSearchResult FindFirstFrame(bytes::ByteSpan window) {
  FrameSearchResult result;
  FindFirstFrame(window, result);
  return result;
}

void FindFirstFrame(bytes::ByteSpan window, FrameSearchResult& result) {
  result.Frame = TMPEGFrame{};
  result.VBR.Reset();
  for (size_t i = 0; i <= kLastCandidate && i < window.size(); ++i) {
    const uint16_t length = FrameLengthAt(window, i);
    if (length == 0 || FrameLengthAt(window, i + length) == 0) continue;
    TMPEGFrame frame = DecodeFrameHeader(&window[i]);
    frame.Found = true;
    frame.Position = static_cast<int32_t>(i);
    frame.Size = length;
    result.Frame = frame;
    ReadVbrHeader(window, i + VbrHeaderOffset(frame), result.VBR);
    return;
  }
}

}  // namespace trackmeta::mpeg
