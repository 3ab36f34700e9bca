// SPDX-License-Identifier: GPL-3.0-or-later
#include "Conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "Errors.h"

namespace trackmeta {

// Turns seconds into clamped 32-bit milliseconds, and Track numbers into text and back. The
// parsing is done in TrackNumberIfAny, which reports bad text as nullopt; TrackNumber wraps it and
// throws instead. TrackText likewise goes through AssignTrackText. No state is kept between calls.
int32_t MillisecondsFromSeconds(double seconds) {
  const double ms = std::nearbyint(seconds * 1000.0);  // default mode: halves to even
  // Written negated so that NaN, which fails every ordered comparison, also returns here; casting
  // it below would be undefined.
  if (!(ms >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(ms <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(ms);
}

std::string TrackText(int64_t number) {
  std::string text;
  AssignTrackText(number, text);
  return text;
}

void AssignTrackText(int64_t number, std::string& out) {
  std::array<char, 24> digits;  // a sign and 19 digits at most
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.assign(digits.data(), end);
}

std::optional<int32_t> TrackNumberIfAny(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Refuses empty text, blanks alone and a lone sign.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value stays far from 64-bit overflow. The one extra lets
    // 2147483648 through for a minus sign; without one, the check after the loop refuses it.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t TrackNumber(std::string_view text) {
  if (const std::optional<int32_t> number = TrackNumberIfAny(text)) return *number;
  // Built by appending: g++ 12 at -O3 takes "literal" + string&& for an
  // overlapping copy (-Wrestrict).
  std::string message = "'";
  message.append(text).append("' is not a valid integer value");
  throw EConvertError(message);
}

}  // namespace trackmeta
