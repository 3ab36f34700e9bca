// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/m3u/ExtInf.h"

#include <limits>
#include <optional>
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

constexpr std::string_view kExtInf = "#EXTINF";
// The number starts at the ninth character: behind "#EXTINF" and its ":".
constexpr size_t kNumberStart = 8;

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Integer text in the manner of the platform's StrToInt: leading blanks, a
// sign, then decimal digits, or hexadecimal after "$", "0x" or "0X".
std::optional<int32_t> ParseInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > int64_t{std::numeric_limits<uint32_t>::max()}) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal texts give the 32-bit pattern, as the platform reads them.
    const auto pattern = static_cast<int32_t>(static_cast<uint32_t>(value));
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(pattern)) : pattern;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool IsExtInf(std::string_view line) { return line.substr(0, kExtInf.size()) == kExtInf; }

}  // namespace

int32_t ParseExtInfDuration(std::string_view line) {
  if (!IsExtInf(line)) return -1;
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos || comma <= kNumberStart) return -1;
  return ParseInteger(line.substr(kNumberStart, comma - kNumberStart)).value_or(-1);
}

std::string ParseExtInfTitle(std::string_view line) {
  if (!IsExtInf(line)) return {};
  const size_t comma = line.find(',');
  return std::string(comma == std::string_view::npos ? line : line.substr(comma + 1));
}

}  // namespace decklist::core
