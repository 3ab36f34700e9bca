// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSearch.h"

namespace trackmeta::mpeg {
namespace {

constexpr size_t kHeaderSize = 4;

bool HeaderAt(bytes::ByteSpan window, size_t index) {
  return index <= window.size() && window.size() - index >= kHeaderSize &&
         IsFrameHeader(&window[index]);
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
    if (!HeaderAt(window, i)) continue;
    TMPEGFrame frame = DecodeFrameHeader(&window[i]);
    const uint16_t length = FrameLength(frame);
    if (length == 0 || !HeaderAt(window, i + length)) continue;
    frame.Found = true;
    frame.Position = static_cast<int32_t>(i);
    frame.Size = length;
    result.Frame = frame;
    ReadVbrHeader(window, i + VbrHeaderOffset(frame), result.VBR);
    return;
  }
}

}  // namespace trackmeta::mpeg
