// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frames of any ID3v2 version in the form an ID3v2.3 tag holds them, so that
// a rewritten tag carries every frame without loss: 2.2 identifiers become
// their 2.3 ones (PIC becomes APIC with the same image), 2.4 frame flags and
// prefixes become 2.3 ones, unsynchronisation is undone, text in encodings
// 2.3 does not define (UTF-8, UTF-16 without byte-order mark) becomes
// UTF-16 with one, and a 2.4 recording time becomes TYER, TDAT and TIME.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trackmeta::id3 {

// One ID3v2.3 frame: identifier, the two flag bytes, and its body (the
// format-flag prefixes followed by the frame data).
struct Frame23 {
  std::string id;
  uint8_t status = 0;
  uint8_t format = 0;
  std::string body;
};

// 2.3 format flags and the prefixes they put in front of the data.
inline constexpr uint8_t kFormat23Compressed = 0x80;  // 4-byte decompressed size
inline constexpr uint8_t kFormat23Encrypted = 0x40;   // 1-byte method
inline constexpr uint8_t kFormat23Grouped = 0x20;     // 1-byte group

// Every 0xFF 0x00 pair of unsynchronised bytes back to 0xFF.
std::string Resynchronise(std::string_view bytes);

// The 2.3 identifier of a 2.2 frame; empty for one 2.3 has no place for.
std::string_view Id23From22(std::string_view id22);

// A 2.2 PIC frame's data as APIC data: the three-letter image format
// becomes a MIME type, everything else is kept.
std::string ApicFromPic(std::string_view picData);

// Appends the 2.3 frame(s) for plain frame data (no format prefixes) of
// identifier `id23` (already a 2.3 or 2.4 identifier), with text encodings
// converted where 2.3 needs it.
void AppendConvertedFrame(std::string_view id23, uint8_t status, std::string_view data, std::vector<Frame23>& out);

// The serialised frame: 10 header bytes and the body.
std::string SerialiseFrame(const Frame23& frame);

}  // namespace trackmeta::id3
