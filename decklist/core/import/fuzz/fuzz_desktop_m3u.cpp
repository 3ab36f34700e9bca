// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> the M3U reader, as plain M3U (encoding guessed) and as M3U8, then
// every location resolved; lines of entries only grow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "LocateEntries.h"
#include "core/import/M3uReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace decklist::core::desktop;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto encoding : {std::optional<TextEncoding>(), std::optional<TextEncoding>(TextEncoding::Utf8)}) {
    const ParseResult result = ParseM3u(bytes, encoding);
    LocateEveryEntry(result);
    if (const auto* list = std::get_if<ParsedPlaylist>(&result)) {
      for (std::size_t i = 1; i < list->entries.size(); ++i)
        if (list->entries[i].line <= list->entries[i - 1].line) std::abort();
    }
  }
  return 0;
}
