// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> the XSPF reader, then every location (a URI) resolved.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LocateEntries.h"
#include "core/import/XspfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace decklist::core::desktop;
  LocateEveryEntry(ParseXspf(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
