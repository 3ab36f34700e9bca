// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the input of TID3v2::ReadFromSource,
// and of the scan a save runs that takes every frame apart into its ID3v2.3
// form, then the tag built from those frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ByteSource.h"
#include "ID3v2.h"
#include "ID3v2FrameScan.h"
#include "ID3v2Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::MemoryByteSource source({data, size});
  trackmeta::TID3v2 tag;
  if (tag.ReadFromSource(source) && tag.Exists()) {
    volatile size_t sink = tag.Title().size() + tag.Artist().size() + tag.Album().size() +
                           tag.Year().size() + tag.Genre().size() + tag.Comment().size() +
                           tag.Link().size() + tag.TrackString().size() + tag.Track();
    (void)sink;
  }
  if (const auto area = trackmeta::id3::ReadID3v2TagArea(source, trackmeta::id3::UnknownFrames::Collect)) {
    std::vector<trackmeta::id3::Frame23> frames;
    for (const auto& carried : area->carried) frames.push_back(carried.frame);
    const int64_t tagSize = trackmeta::id3::NeededTagSize(frames);
    if (tagSize < (int64_t{1} << 24)) (void)trackmeta::id3::BuildID3v2Tag(frames, tagSize);
  }
  return 0;
}
