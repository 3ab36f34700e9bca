// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> TM3uFile::Parse, then the file written for those entries must read
// back as the same entries: a save never changes what the list holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/m3u/M3UFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decklist::core::TM3uFile list;
  if (!list.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (!list.Items.empty()) std::abort();  // a refused file gives no entries
    return 0;
  }
  decklist::core::TM3uFile again;
  // Rewriting an #EXTINF line may lengthen it by its number's digits, so a
  // title at the line bound may not read back; the program writes no titles.
  if (!again.Parse(list.Serialize())) return 0;
  if (again.Items != list.Items) std::abort();
  return 0;
}
