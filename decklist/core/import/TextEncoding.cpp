// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/TextEncoding.h"

#include <cstddef>

#include "platform/AnsiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Checks, guesses and converts the encodings of playlist text. Utf8SequenceLength holds the rules
// of well-formed UTF-8; IsValidUtf8 and DecodeTextLossy both step through a text with it, so they
// agree on what is invalid. GuessEncoding rests on that check, and the ANSI branches hand their
// bytes to the platform functions. UTF-16 takes a path of its own and comes out behind a UTF-8
// mark, which makes GuessEncoding settle on UTF-8 even if a bad unit was marked.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

constexpr bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const std::size_t left = bytes.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Four lead bytes narrow the range of the second byte: E0 80 would begin an overlong form, ED A0
  // a surrogate, F0 80 an overlong form and F4 90 a value past U+10FFFF.
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;
    if (lead == 0xED) secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;
  } else {
    return 0;
  }
  // The length is compared first, so a sequence cut off by the end of the text is refused before
  // byte(1) could read past it.
  if (left < length || byte(1) < secondMin || byte(1) > secondMax) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr char kNoCharacter = '\xFF';

}  // namespace

std::optional<std::string> Utf16TextAsUtf8(std::string_view bytes) {
  const bool little = bytes.starts_with("\xFF\xFE");
  if (!little && !bytes.starts_with("\xFE\xFF")) return std::nullopt;
  const auto unitAt = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    // With a little-endian mark the bytes 41 00 give 0x0041; with a big-endian one 00 41 does.
    return little ? (second << 8 | first) : (first << 8 | second);
  };
  std::string text(kUtf8Mark);
  // A two-byte unit becomes at most three UTF-8 bytes, and a four-byte surrogate pair becomes
  // four.
  text.reserve(kUtf8Mark.size() + bytes.size() * 3 / 2);
  std::size_t at = 2;
  for (; at + 2 <= bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (IsHighSurrogate(unit) && at + 4 <= bytes.size() && IsLowSurrogate(unitAt(at + 2))) {
      // For the pair D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
      // Skips the low surrogate; the loop's own step then passes the high one.
      at += 2;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      text += kNoCharacter;
    } else {
      AppendUtf8(text, unit);
    }
  }
  // The loop stops with one byte left over when the length is odd.
  if (at < bytes.size()) text += kNoCharacter;
  return text;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string_view StripUtf8Mark(std::string_view bytes, bool& hadMark) {
  hadMark = bytes.starts_with(kUtf8Mark);
  return hadMark ? bytes.substr(kUtf8Mark.size()) : bytes;
}

TextEncoding GuessEncoding(std::string_view bytesWithoutMark, bool hadMark) {
  return hadMark || IsValidUtf8(bytesWithoutMark) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Ansi) return platform::AnsiToUtf8(bytes);
  if (!IsValidUtf8(bytes)) return std::nullopt;
  return std::string(bytes);
}

std::string DecodeTextLossy(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Ansi) {
    return platform::Utf16ToUtf8(platform::AnsiToUtf16Lossy(bytes)).value_or(std::string());
  }
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    if (length == 0) {
      text += kReplacementCharacter;
      // Moves on by a single byte, so that valid text right after a broken sequence is kept: E4
      // followed by "A" gives one replacement character and then "A".
      ++at;
    } else {
      text += bytes.substr(at, length);
      at += length;
    }
  }
  return text;
}

}  // namespace decklist::core::desktop
