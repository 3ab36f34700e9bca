// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding of ID3v2 text frame data into ANSI (GBK) text. The data starts
// with its text encoding byte: 0 single bytes (taken as they are: the
// player's software writes its ANSI code page there), 1 UTF-16 with a
// byte-order mark, 2 UTF-16 big-endian, 3 UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace trackmeta::id3 {

inline constexpr uint8_t kEncodingAnsi = 0;
inline constexpr uint8_t kEncodingUtf16 = 1;
inline constexpr uint8_t kEncodingUtf16BE = 2;
inline constexpr uint8_t kEncodingUtf8 = 3;

inline bool IsKnownEncoding(uint8_t encoding) { return encoding <= kEncodingUtf8; }

// The text of a frame's data, without padding bytes (<= 0x20) at its ends.
std::string DecodeFrameText(std::string_view data);
// The same into `out`, which keeps its buffer (`data` must not lie in it).
void AssignDecodedFrameText(std::string_view data, std::string& out);
inline void AssignFrameText(std::string_view data, std::string& out) {
  // Most known frames are absent from a tag.
  if (data.empty()) {
    out.clear();
  } else {
    AssignDecodedFrameText(data, out);
  }
}
// A comment frame's text: encoding, 3-byte language, description, text.
std::string DecodeCommentText(std::string_view data);
// A user link frame's URL: encoding, description, URL in single bytes.
std::string DecodeLinkText(std::string_view data);
// The part of a track text before the first "/", read as a decimal number,
// or hexadecimal after "$" or "0x", with an optional sign; 0 when it is not
// a number. Wraps to 16 bits as the field stores it.
uint16_t ParseTrackNumber(std::string_view trackText);

}  // namespace trackmeta::id3
