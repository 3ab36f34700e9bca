// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading an ID3v2 tag's header and frames from a file or any byte input: the data of the
// known frames (for the fields) and, when asked for, every frame converted
// to its ID3v2.3 form (to carry it into a rewritten tag). Unsynchronisation,
// of the whole tag or of one 2.4 frame, is undone on the way.
#include <cstdint>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "ID3v2FrameConvert.h"
#include "ID3v2Frames.h"
#include "ByteSource.h"
#include "ID3v2Header.h"

namespace trackmeta::id3 {

enum class UnknownFrames { Skip, Collect };

// A frame of the tag in its 2.3 form, and the known frame it was read as.
struct CarriedFrame {
  std::optional<KnownFrame> known;
  Frame23 frame;
};

struct ID3v2TagArea {
  ID3v2TagArea() = default;
  // Moved, never copied: `known` may point into `owned`.
  ID3v2TagArea(ID3v2TagArea&&) = default;
  ID3v2TagArea& operator=(ID3v2TagArea&&) = default;
  ID3v2TagArea(const ID3v2TagArea&) = delete;
  ID3v2TagArea& operator=(const ID3v2TagArea&) = delete;

  TagHeaderBytes header{};
  int64_t fileSize = 0;
  // Total bytes of the tag; 0 without "ID3" or when the tag claims more
  // bytes than the file has.
  int64_t tagSize = 0;
  // Data of the known frames whose text can be decoded; a later frame with
  // the same identifier replaces an earlier one. Each lies in `owned` or,
  // when read from a source that held the tag in memory, in the source's
  // bytes, valid until its next read.
  KnownFrameData known;
  std::forward_list<std::string> owned;  // (no allocation while empty)
  // With UnknownFrames::Collect, every frame of the tag in file order, in
  // its 2.3 form; frames 2.3 has no form for (2.2 frames without a 2.3
  // identifier, 2.4 frames compressed without a data length) are left out.
  std::vector<CarriedFrame> carried;

  bool HasTag() const { return HasID3Mark(header); }
  // Points `known[frame]` at a copy of `data` kept in the area.
  void KeepCopy(KnownFrame frame, std::string_view data) { known[frame] = owned.emplace_front(data); }
};

// The tag at the start of `source`: nullopt when its first 10 bytes cannot
// be read. An input/output failure during the frame scan ends the scan and
// keeps what was found until then. No byte past the tag is taken.
std::optional<ID3v2TagArea> ReadID3v2TagArea(ByteSource& source, UnknownFrames unknown);
// The same on the file at an ANSI path; nullopt also when it cannot be
// opened.
std::optional<ID3v2TagArea> ReadID3v2TagArea(std::string_view fileName, UnknownFrames unknown);

// A file's tag is read through a cache of this size, so that a scan over
// many small frames costs few system calls.
inline constexpr size_t kTagReadCacheSize = 8192;

}  // namespace trackmeta::id3
