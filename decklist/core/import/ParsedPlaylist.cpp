// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/ParsedPlaylist.h"

#include <utility>
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {

// Decodes strictly first and falls back to lossy decoding on failure, so a bad entry keeps
// readable text for reporting while `validText` marks it unusable.
RawEntry RawEntryFromBytes(std::string_view bytes, std::size_t line, TextEncoding encoding) {
  RawEntry entry;
  entry.line = line;
  auto decoded = DecodeText(bytes, encoding);
  entry.validText = decoded.has_value();
  entry.location = decoded ? std::move(*decoded) : DecodeTextLossy(bytes, encoding);
  return entry;
}

}  // namespace decklist::core::desktop
