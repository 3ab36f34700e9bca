// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes -> the PLS reader, then every location resolved.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LocateEntries.h"
#include "core/import/PlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace decklist::core::desktop;
  LocateEveryEntry(ParsePls(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
