// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The genre names an ID3v1 tag refers to by number.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trackmeta {

inline constexpr size_t kID3v1GenreCount = 148;
// The genre number an ID3v1 tag uses for "no genre".
inline constexpr uint8_t kID3v1NoGenre = 255;

// The name of genre `genreID`; empty for numbers beyond the table (255 too).
std::string_view ID3v1GenreName(uint8_t genreID);

}  // namespace trackmeta
