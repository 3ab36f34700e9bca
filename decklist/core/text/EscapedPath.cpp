// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/EscapedPath.h"

#include "core/import/TextEncoding.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Walks the bytes one UTF-8 sequence at a time, copying what is valid and printable and escaping
// the rest. An escape uses up a single byte, so valid text right after a bad byte is still
// recognised.
std::string EscapedPath(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    // Unsigned, since a negative char would pass the < 0x20 test and give a negative index into
    // kHex.
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = desktop::Utf8SequenceLength(bytes, at);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
      ++at;
      continue;
    }
    text.append(bytes.substr(at, length));
    at += length;
  }
  return text;
}

}  // namespace decklist::core
