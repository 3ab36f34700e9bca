// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the input of TID3v1::ReadFromSource,
// then every field.
#include <cstddef>
#include <cstdint>

#include "ByteSource.h"
#include "ID3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::MemoryByteSource source({data, size});
  trackmeta::TID3v1 tag;
  if (tag.ReadFromSource(source) && tag.Exists()) {
    // Touch every field so the sanitizers see them.
    volatile size_t sink = tag.Title().size() + tag.Artist().size() + tag.Album().size() +
                           tag.Year().size() + tag.Comment().size() + tag.Genre().size() +
                           tag.Track();
    (void)sink;
  }
  return 0;
}
