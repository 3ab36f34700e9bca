// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as an Ogg Vorbis file, and builds the header pages
// a save would write, all in memory.
#include <cstddef>
#include <cstdint>

#include "OggSave.h"
#include "OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::MemoryByteSource source({data, size});
  trackmeta::TOggVorbis ogg;
  if (!ogg.ReadFromSource(source)) return 0;
  (void)ogg.Valid();

  trackmeta::ogg::TOggTags tags;
  tags.Title = "Fuzzed title";
  tags.Track = 9;
  tags.ExtraFields = ogg.ExtraFields();
  (void)trackmeta::ogg::RewriteHeader(source, tags);
  return 0;
}
