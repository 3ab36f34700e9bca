// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v2Text.h"

#include <limits>
#include <optional>

#include "Bytes.h"
#include "platform/AsciiText.h"
#include "platform/AnsiText.h"

namespace trackmeta::id3 {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSwappedByteOrderMark = 0xFFFE;

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// UTF-16 code units up to the first zero unit. A leading byte-order mark
// decides the byte order; without one `bigEndian` does. Marks anywhere in the
// text are dropped, other units (0x4EFF and the like) are kept.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  if (bytes.size() >= 2) {
    const uint16_t first = bytes::U16BE(Bytes(bytes));
    if (first == kByteOrderMark) bigEndian = true;
    if (first == kSwappedByteOrderMark) bigEndian = false;
  }
  std::u16string units;
  for (size_t pos = 0; bytes.size() - pos >= 2; pos += 2) {
    const uint8_t* p = Bytes(bytes) + pos;
    const char16_t unit = bigEndian ? bytes::U16BE(p) : bytes::U16LE(p);
    if (unit == 0) break;
    if (unit == kByteOrderMark || unit == kSwappedByteOrderMark) continue;
    units.push_back(unit);
  }
  return units;
}

// UTF-8 up to the first zero byte. Bytes that are not valid UTF-8 are taken
// as ANSI text as they stand: tools that mislabel GBK text as UTF-8 exist.
std::string Utf8AsAnsi(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::optional<std::u16string> utf16 = platform::Utf8ToUtf16(text);
  if (!utf16) return std::string(text);
  std::u16string_view units = *utf16;
  if (!units.empty() && units.front() == kByteOrderMark) units.remove_prefix(1);
  return platform::Utf16ToAnsiLossy(units);
}

std::string DecodeUntrimmed(std::string_view data) {
  if (data.empty()) return {};
  const std::string_view body = data.substr(1);
  switch (static_cast<uint8_t>(data.front())) {
    case kEncodingUtf16:
      return platform::Utf16ToAnsiLossy(Utf16Units(body, false));
    case kEncodingUtf16BE:
      return platform::Utf16ToAnsiLossy(Utf16Units(body, true));
    case kEncodingUtf8:
      return Utf8AsAnsi(body);
    default:
      // Single bytes; the encoding byte itself is padding and trims away.
      return std::string(data);
  }
}

// The encodings DecodeUntrimmed converts; every other byte starts text in
// single bytes, the encoding byte being padding that trims away.
bool IsConvertedEncoding(uint8_t encoding) {
  return encoding == kEncodingUtf16 || encoding == kEncodingUtf16BE || encoding == kEncodingUtf8;
}

bool IsWideEncoding(uint8_t encoding) {
  return encoding == kEncodingUtf16 || encoding == kEncodingUtf16BE;
}

// `rest` without the description that ends at its first separator: a zero
// code unit aligned to code units for the UTF-16 encodings, a zero byte
// otherwise. Without a separator a one-byte search removes nothing and a
// two-byte one the first byte.
std::string_view WithoutDescription(std::string_view rest, uint8_t encoding) {
  if (IsWideEncoding(encoding)) {
    for (size_t pos = 0; rest.size() - pos >= 2; pos += 2) {
      if (rest[pos] == '\0' && rest[pos + 1] == '\0') return rest.substr(pos + 2);
    }
    return rest.empty() ? rest : rest.substr(1);
  }
  const size_t zero = rest.find('\0');
  return zero == std::string_view::npos ? rest : rest.substr(zero + 1);
}

std::optional<int64_t> ParseDigits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  return value;
}

}  // namespace

void AssignDecodedFrameText(std::string_view data, std::string& out) {
  // Single-byte text is its own decoding: trimmed where it lies, copied once.
  if (data.empty() || !IsConvertedEncoding(static_cast<uint8_t>(data.front()))) {
    out.assign(platform::TrimControlAndSpace(data));
    return;
  }
  out.assign(platform::TrimControlAndSpace(DecodeUntrimmed(data)));
}

std::string DecodeFrameText(std::string_view data) {
  std::string text;
  AssignFrameText(data, text);
  return text;
}

std::string DecodeCommentText(std::string_view data) {
  if (data.empty()) return {};
  constexpr size_t kEncodingAndLanguage = 4;
  const char encoding = data.front();
  const std::string_view rest = data.size() > kEncodingAndLanguage
                                    ? data.substr(kEncodingAndLanguage)
                                    : std::string_view{};
  return DecodeFrameText(encoding + std::string(WithoutDescription(rest, encoding)));
}

std::string DecodeLinkText(std::string_view data) {
  if (data.empty()) return {};
  const std::string_view url = WithoutDescription(data.substr(1), data.front());
  // The URL itself is always single bytes, whatever encoding the
  // description used.
  return std::string(platform::TrimControlAndSpace(url));
}

uint16_t ParseTrackNumber(std::string_view trackText) {
  // The common form, a few decimal digits alone or before "/", is read in
  // one pass; nine digits always fit the signed range checked below.
  uint32_t leading = 0;
  size_t digits = 0;
  for (; digits < trackText.size() && digits < 9; ++digits) {
    const auto digit = static_cast<uint32_t>(static_cast<unsigned char>(trackText[digits])) - '0';
    if (digit > 9) break;
    leading = leading * 10 + digit;
  }
  if (digits > 0 && (digits == trackText.size() || trackText[digits] == '/')) return static_cast<uint16_t>(leading);

  std::string_view text = trackText.substr(0, trackText.find('/'));
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  const std::optional<int64_t> magnitude = ParseDigits(text, base);
  // Decimal numbers must fit a signed 32-bit integer; hexadecimal ones may
  // use all 32 bits.
  if (!magnitude) return 0;
  if (base == 10 && *magnitude > (negative ? 2147483648LL : 2147483647LL)) return 0;
  const int64_t value = negative ? -*magnitude : *magnitude;
  return static_cast<uint16_t>(static_cast<uint64_t>(value));
}

}  // namespace trackmeta::id3
