// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sixteen ID3v2 frames TID3v2 knows, in their fixed order, which is also
// the order of writing.
#include <array>
#include <cstddef>
#include <cstring>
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

// Raw data of each known frame (encoding byte first); empty = absent. The
// bytes lie where the tag area that found them says.
using KnownFrameData = std::array<std::string_view, kKnownFrameCount>;

// The known frame whose 2.3 identifier is the four bytes at `id`.
inline std::optional<KnownFrame> FindKnownFrame23(const char* id) {
  for (size_t i = 0; i < kKnownFrames.size(); ++i)
    if (std::memcmp(kKnownFrames[i].v23.data(), id, 4) == 0) return static_cast<KnownFrame>(i);
  return std::nullopt;
}

// The known frame with identifier `id` in the 2.2 layout (three characters)
// or the 2.3 layout (four); exact and case sensitive.
inline std::optional<KnownFrame> FindKnownFrame(std::string_view id, bool layout22) {
  if (!layout22) return id.size() == 4 ? FindKnownFrame23(id.data()) : std::nullopt;
  for (size_t i = 0; i < kKnownFrames.size(); ++i) {
    if ((layout22 ? kKnownFrames[i].v22 : kKnownFrames[i].v23) == id) {
      return static_cast<KnownFrame>(i);
    }
  }
  return std::nullopt;
}

}  // namespace trackmeta::id3
