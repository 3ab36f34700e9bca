// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/DurationText.h"

#include <charconv>
#include <cstdint>

#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Far beyond any track, and small enough that milliseconds never overflow.
constexpr std::int64_t kMaxSeconds = 1'000'000'000;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The unsigned integer that fills `digits` exactly; nullopt for anything else.
std::optional<std::int64_t> ParseWhole(std::string_view digits, std::int64_t limit) {
  // std::from_chars accepts a minus sign for a signed type, so the digit check is what turns "-1"
  // into none.
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Rejects overflow, trailing characters as in "24x", and values above `limit`; a value equal to
  // it passes.
  if (error != std::errc() || end != digits.data() + digits.size() || value > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::chrono::milliseconds> ParseSecondsText(std::string_view text) {
  text = platform::TrimControlAndSpace(text);
  std::string_view fraction;
  // "241." passes with an empty fraction, but ".5" fails because the whole part is empty.
  if (const auto dot = text.find('.'); dot != std::string_view::npos) {
    fraction = text.substr(dot + 1);
    text = text.substr(0, dot);
  }
  const auto seconds = ParseWhole(text, kMaxSeconds);
  if (!seconds) return std::nullopt;
  std::int64_t milliseconds = *seconds * 1000;
  // "241.5" gives 241000 + 5 * 100 = 241500. After three digits the scale is 0, so further digits
  // are checked but add nothing: "1.2345" gives 1234, cut off rather than rounded.
  std::int64_t scale = 100;
  for (const char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
    milliseconds += (c - '0') * scale;
    scale /= 10;
  }
  return std::chrono::milliseconds(milliseconds);
}

std::optional<std::chrono::milliseconds> ParseMillisecondsText(std::string_view text) {
  // The same upper bound as for seconds, expressed in milliseconds.
  const auto milliseconds = ParseWhole(platform::TrimControlAndSpace(text), kMaxSeconds * 1000);
  if (!milliseconds) return std::nullopt;
  return std::chrono::milliseconds(*milliseconds);
}

}  // namespace decklist::core::desktop
