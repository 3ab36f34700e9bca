// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the ASF header walk: it must end, stay in bounds
// and give plausible results.
#include <cstddef>
#include <cstdint>
#include <span>

#include "WmaStreamInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trackmeta::WalkAsfHeader(std::span<const uint8_t>(data, size));
  return 0;
}
