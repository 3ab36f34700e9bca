// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Headers that describe a whole stream: the Xing or VBRI header inside the
// first frame of a variable-bit-rate stream, and the encoder's vendor string
// near the end of a constant-bit-rate one.
#include <cstdint>
#include <string>

#include "Bytes.h"
#include "MpegFrame.h"

namespace trackmeta {

struct TVBRHeader {
  bool Found = false;
  std::string ID;      // "Xing" or "VBRI"
  int32_t Frames = 0;  // frames in the stream
  int32_t Bytes = 0;   // bytes in the stream
  uint8_t Scale = 0;   // quality
  std::string VendorID;

  // Back to the values above, keeping the texts' buffers.
  void Reset() {
    Found = false;
    ID.clear();
    Frames = 0;
    Bytes = 0;
    Scale = 0;
    VendorID.clear();
  }
};

namespace mpeg {

// Where a Xing or VBRI header stands, counted from the frame start: behind
// the header and the Layer III side information (no CRC allowance).
size_t VbrHeaderOffset(const TMPEGFrame& frame);

// The Xing or VBRI header at `offset` in `window`, or a cleared one. Fields
// that would lie outside the window are not read: such a header is absent.
TVBRHeader ReadVbrHeader(bytes::ByteSpan window, size_t offset);
// The same into `vbr`, which keeps its texts' buffers.
void ReadVbrHeader(bytes::ByteSpan window, size_t offset, TVBRHeader& vbr);

// The "LAME" or "GOGO" vendor string nearest the end of `endWindow`,
// searched across the last five frames' worth of bytes; empty when none.
std::string FindVendorString(bytes::ByteSpan endWindow, uint16_t frameSize);

}  // namespace mpeg
}  // namespace trackmeta
