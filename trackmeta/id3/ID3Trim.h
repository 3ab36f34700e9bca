#pragma once
// Both ID3 tags treat every byte of value 0x20 or below (spaces, zero fill,
// control bytes) at the ends of a text as padding.
#include <string_view>

namespace trackmeta::id3 {

inline bool IsPaddingByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

inline std::string_view TrimTrailingPadding(std::string_view text) {
  while (!text.empty() && IsPaddingByte(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string_view TrimPadding(std::string_view text) {
  while (!text.empty() && IsPaddingByte(text.front())) text.remove_prefix(1);
  return TrimTrailingPadding(text);
}

}  // namespace trackmeta::id3
