// Bytes -> temporary file -> TID3v1::ReadFromFile.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "ID3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const id3fuzz::FuzzFile file(data, size);
  trackmeta::TID3v1 tag;
  if (tag.ReadFromFile(file.Path()) && tag.Exists()) {
    // Touch every field so the sanitizers see them.
    volatile size_t sink = tag.Title().size() + tag.Artist().size() + tag.Album().size() +
                           tag.Year().size() + tag.Comment().size() + tag.Genre().size() +
                           tag.Track();
    (void)sink;
  }
  return 0;
}
