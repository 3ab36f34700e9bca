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
#include <string>
#include <string_view>

namespace platform {

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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
