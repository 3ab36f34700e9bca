// Bytes -> TM3uFile::Parse, then the file written for those entries must read
// back as the same entries: a save never changes what the list holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/m3u/M3UFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decklist::TM3uFile list;
  list.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  decklist::TM3uFile again;
  again.Parse(list.Serialize());
  if (again.Items != list.Items) std::abort();
  return 0;
}
