// SPDX-License-Identifier: GPL-3.0-or-later
#include "VbrHeader.h"

#include <algorithm>

namespace trackmeta::mpeg {
namespace {

// Xing: frame count at +8, byte count at +12, quality at +119 and the
// vendor at +120..+127, taken as if every optional field were present.
constexpr size_t kXingLength = 128;
// VBRI: quality word at +8 (its low byte at +9), bytes at +10, frames at +14.
constexpr size_t kVbriLength = 18;

constexpr size_t kVendorTextLength = 8;

}  // namespace

size_t VbrHeaderOffset(const TMPEGFrame& frame) {
  const bool mono = frame.ModeID == kModeMono;
  if (frame.VersionID == kVersion1) return mono ? 21 : 36;
  return mono ? 13 : 21;
}

TVBRHeader ReadVbrHeader(bytes::ByteSpan window, size_t offset) {
  TVBRHeader vbr;
  ReadVbrHeader(window, offset, vbr);
  return vbr;
}

void ReadVbrHeader(bytes::ByteSpan window, size_t offset, TVBRHeader& vbr) {
  vbr.Reset();
  if (offset > window.size()) return;
  const bytes::ByteSpan tag = window.subspan(offset);
  if (bytes::HasTagAt(tag, 0, "Xing") && tag.size() >= kXingLength) {
    vbr.Found = true;
    vbr.ID = "Xing";
    vbr.Frames = static_cast<int32_t>(bytes::U32BE(&tag[8]));
    vbr.Bytes = static_cast<int32_t>(bytes::U32BE(&tag[12]));
    vbr.Scale = tag[119];
    vbr.VendorID.assign(reinterpret_cast<const char*>(&tag[120]), kVendorTextLength);
  } else if (bytes::HasTagAt(tag, 0, "VBRI") && tag.size() >= kVbriLength) {
    vbr.Found = true;
    vbr.ID = "VBRI";
    vbr.Scale = tag[9];
    vbr.Bytes = static_cast<int32_t>(bytes::U32BE(&tag[10]));
    vbr.Frames = static_cast<int32_t>(bytes::U32BE(&tag[14]));
  }
}

std::string FindVendorString(bytes::ByteSpan endWindow, uint16_t frameSize) {
  if (endWindow.size() < kVendorTextLength) return {};
  // The candidate that ends four bytes before the window's end comes first,
  // so that "LAME" always has its four version bytes behind it.
  const size_t first = endWindow.size() - kVendorTextLength;
  const size_t steps = std::min<size_t>(size_t{5} * frameSize, first);
  for (size_t k = 0; k <= steps; ++k) {
    const size_t at = first - k;
    if (bytes::HasTagAt(endWindow, at, "LAME")) {
      return std::string(reinterpret_cast<const char*>(&endWindow[at]), kVendorTextLength);
    }
    if (bytes::HasTagAt(endWindow, at, "GOGO")) return "GOGO";
  }
  return {};
}

}  // namespace trackmeta::mpeg
