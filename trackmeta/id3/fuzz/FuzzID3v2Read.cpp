// Bytes -> temporary file -> TID3v2::ReadFromFile.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "id3/ID3v2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const id3fuzz::FuzzFile file(data, size);
  trackmeta::TID3v2 tag;
  if (tag.ReadFromFile(file.Path()) && tag.Exists()) {
    // The volatile sum keeps the compiler from dropping the getter calls, so the sanitizers see
    // each text being read.
    volatile size_t sink = tag.Title().size() + tag.Artist().size() + tag.Album().size() +
                           tag.Year().size() + tag.Genre().size() + tag.Comment().size() +
                           tag.Link().size() + tag.TrackString().size() + tag.Track();
    (void)sink;
  }
  // Rejected input is an ordinary outcome, so it ends the same way.
  return 0;
}
