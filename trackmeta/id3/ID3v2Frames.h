// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sixteen ID3v2 frames TID3v2 knows, in their fixed order, which is also
// the order of writing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trackmeta::id3 {

enum KnownFrame : size_t {
  kTitleFrame,
  kArtistFrame,
  kAlbumFrame,
  kTrackFrame,
  kYearFrame,
  kGenreFrame,
  kCommentFrame,
  kComposerFrame,
  kEncoderFrame,
  kCopyrightFrame,
  kLanguageFrame,
  kLinkFrame,
  kRecordingTimeFrame,  // read for the year, never written
  kOriginalArtistFrame,
  kContentGroupFrame,   // read for the title, never written
  kOriginalAlbumFrame,  // read for the album, never written
  kKnownFrameCount
};

struct KnownFrameIDs {
  std::string_view v23;  // 2.3 and 2.4
  std::string_view v22;
};

static constexpr std::array<KnownFrameIDs, kKnownFrameCount> kKnownFrames = {{
    {"TIT2", "TT2"},
    {"TPE1", "TP1"},
    {"TALB", "TAL"},
    {"TRCK", "TRK"},
    {"TYER", "TYE"},
    {"TCON", "TCO"},
    {"COMM", "COM"},
    {"TCOM", "TCM"},
    {"TENC", "TEN"},
    {"TCOP", "TCR"},
    {"TLAN", "TLA"},
    {"WXXX", "WXX"},
    {"TDRC", "TOR"},
    {"TOPE", "TOA"},
    {"TIT1", "TT1"},
    {"TOAL", "TOT"},
}};

// Raw data of each known frame (encoding byte first); empty = absent.
using KnownFrameData = std::array<std::string, kKnownFrameCount>;

namespace detail {

// An identifier of up to four characters as one number, to compare whole.
constexpr uint32_t PackedFrameId(std::string_view id) {
  uint32_t packed = 0;
  for (const char c : id) packed = (packed << 8) | static_cast<uint8_t>(c);
  return packed;
}

template <std::string_view KnownFrameIDs::*Layout>
constexpr std::array<uint32_t, kKnownFrameCount> PackedFrameIds() {
  std::array<uint32_t, kKnownFrameCount> packed{};
  for (size_t i = 0; i < kKnownFrames.size(); ++i) packed[i] = PackedFrameId(kKnownFrames[i].*Layout);
  return packed;
}

inline constexpr auto kPackedIds23 = PackedFrameIds<&KnownFrameIDs::v23>();
inline constexpr auto kPackedIds22 = PackedFrameIds<&KnownFrameIDs::v22>();

}  // namespace detail

// The known frame with identifier `id` in the 2.2 layout (three characters)
// or the 2.3 layout (four); exact and case sensitive.
inline std::optional<KnownFrame> FindKnownFrame(std::string_view id, bool layout22) {
  if (id.size() != (layout22 ? 3 : 4)) return std::nullopt;
  const uint32_t packed = detail::PackedFrameId(id);
  const auto& known = layout22 ? detail::kPackedIds22 : detail::kPackedIds23;
  for (size_t i = 0; i < known.size(); ++i)
    if (known[i] == packed) return static_cast<KnownFrame>(i);
  return std::nullopt;
}

}  // namespace trackmeta::id3
