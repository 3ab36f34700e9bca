#pragma once
// Reading an ID3v2 tag's header and frames from a file: the data of the
// known frames (for the fields) and, when asked for, the other frames
// converted to ID3v2.3 frames (to carry them into a rewritten tag).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "id3/ID3v2Frames.h"
#include "id3/ID3v2Header.h"
#include "platform/AnsiFile.h"

namespace trackmeta::id3 {

enum class UnknownFrames { Skip, Collect };

struct ID3v2TagArea {
  TagHeaderBytes header{};
  int64_t fileSize = 0;
  // Total bytes of the tag; 0 without "ID3" or when the tag claims more
  // bytes than the file has.
  int64_t tagSize = 0;
  // Data of the known frames whose text can be decoded; a later frame with
  // the same identifier replaces an earlier one.
  KnownFrameData known;
  // The frames TID3v2 does not know, as complete ID3v2.3 frames in file
  // order: 2.3 frames byte for byte, 2.4 frames without format flags with
  // their size rewritten; nothing from a 2.2 tag.
  std::string carried;

  bool HasTag() const { return HasID3Mark(header); }
};

// nullopt when the file cannot be opened or its first 10 bytes cannot be
// read. An input/output failure during the frame scan ends the scan and
// keeps what was found until then.
std::optional<ID3v2TagArea> ReadID3v2TagArea(std::string_view fileName, UnknownFrames unknown);
// The same on a file the caller has open; reads from its start.
std::optional<ID3v2TagArea> ReadID3v2TagArea(platform::AnsiFile& file, UnknownFrames unknown);

}  // namespace trackmeta::id3
