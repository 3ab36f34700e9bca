// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions shared by the format branches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trackmeta {

// Seconds (double) to milliseconds, rounded to nearest, halves to even.
int32_t MillisecondsFromSeconds(double seconds);

// A number as Track text: decimal digits, a minus sign when negative.
std::string TrackText(int64_t number);
// The same into `out`, which keeps its buffer.
void AssignTrackText(int64_t number, std::string& out);

// The integer value of a Track text: leading blanks skipped, an optional
// sign, digits and nothing after them; throws EConvertError otherwise
// (empty text, trailing characters, overflow of 32 bits).
int32_t TrackNumber(std::string_view text);
// The same, nullopt where TrackNumber throws: for readers, to which a text
// that is not a number is no error.
std::optional<int32_t> TrackNumberIfAny(std::string_view text);

}  // namespace trackmeta
