#pragma once
// The sixteen ID3v2 frames TID3v2 knows, in their fixed order, which is also
// the order of writing.
#include <array>
#include <cstddef>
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
  bool written;
};

static constexpr std::array<KnownFrameIDs, kKnownFrameCount> kKnownFrames = {{
    {"TIT2", "TT2", true},
    {"TPE1", "TP1", true},
    {"TALB", "TAL", true},
    {"TRCK", "TRK", true},
    {"TYER", "TYE", true},
    {"TCON", "TCO", true},
    {"COMM", "COM", true},
    {"TCOM", "TCM", true},
    {"TENC", "TEN", true},
    {"TCOP", "TCR", true},
    {"TLAN", "TLA", true},
    {"WXXX", "WXX", true},
    {"TDRC", "TOR", false},
    {"TOPE", "TOA", true},
    {"TIT1", "TT1", false},
    {"TOAL", "TOT", false},
}};

// Raw data of each known frame (encoding byte first); empty = absent.
using KnownFrameData = std::array<std::string, kKnownFrameCount>;

// The known frame with identifier `id` in the 2.2 layout (three characters)
// or the 2.3 layout (four); exact and case sensitive.
inline std::optional<KnownFrame> FindKnownFrame(std::string_view id, bool layout22) {
  for (size_t i = 0; i < kKnownFrames.size(); ++i) {
    if ((layout22 ? kKnownFrames[i].v22 : kKnownFrames[i].v23) == id) {
      return static_cast<KnownFrame>(i);
    }
  }
  return std::nullopt;
}

}  // namespace trackmeta::id3
