// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> ReadSearchReply, with the hits bounded as the reader promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/lyrics/SearchReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decklist::core::LyricHits hits;
  decklist::core::ReadSearchReply(std::string_view(reinterpret_cast<const char*>(data), size), hits);
  if (hits.size() > decklist::core::kMaxHits) __builtin_trap();
  return 0;
}
