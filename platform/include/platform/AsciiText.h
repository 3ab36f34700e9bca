// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ASCII letter case and the trimming of blanks and control bytes, for the
// ANSI (GBK) texts of the model and the byte strings read from files.
//
// Both are safe on GBK text as far as they go: a GBK byte pair never holds a
// byte of 0x20 or below, so trimming never cuts a character. Its trail byte
// may be an ASCII letter, though, so upper-casing a whole text is meant for
// texts compared with ASCII names (extensions, field and attribute names);
// comparing two GBK texts without regard to case goes character by
// character, with UpperAscii on the single-byte ones only.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// UpperAscii of each of the four bytes of `word` at once: a byte whose high
// bit is clear and whose low seven bits lie in 'a'..'z' loses 0x20 (no sum
// carries into the next byte).
constexpr uint32_t UpperAsciiBytes(uint32_t word) {
  const uint32_t low7 = word & 0x7F7F7F7Fu;
  const uint32_t fromA = low7 + 0x1F1F1F1Fu;  // high bit set from 'a' (0x61) on
  const uint32_t pastZ = low7 + 0x05050505u;  // high bit set past 'z' (0x7A)
  const uint32_t lower = fromA & ~pastZ & ~word & 0x80808080u;
  return word - (lower >> 2);
}

// True when every byte is below 0x80: text that reads the same in GBK,
// UTF-8 and Latin-1, and holds no GBK double-byte character. Eight bytes are
// looked at a time: paths and tags are mostly ASCII and checked often.
inline bool IsAsciiText(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  uint64_t word;
  if (text.size() < sizeof word) {
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  }
  // Whole words, the last one ending at the text's end (overlapping the one
  // before it where the length is no multiple of eight).
  const size_t last = text.size() - sizeof word;
  for (size_t i = 0; i < last; i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHighBits) return false;
  }
  std::memcpy(&word, text.data() + last, sizeof word);
  return (word & kHighBits) == 0;
}

// `text` with every byte from 'a' to 'z' upper-cased and every other kept.
inline std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// A byte of value 0x20 or below: blank, tab, line ends, NUL and the other
// control bytes. These are what a padded or hand-typed text carries at its
// ends and what the Windows-era Trim and TrimRight dropped.
constexpr bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

constexpr std::string_view TrimTrailingControlAndSpace(std::string_view text) {
  while (!text.empty() && IsControlOrSpace(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::string_view TrimControlAndSpace(std::string_view text) {
  while (!text.empty() && IsControlOrSpace(text.front())) text.remove_prefix(1);
  return TrimTrailingControlAndSpace(text);
}

}  // namespace platform
