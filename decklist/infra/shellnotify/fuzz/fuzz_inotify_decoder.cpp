// SPDX-License-Identifier: GPL-3.0-or-later
// Raw bytes -> inotify record decoder, split into two reads at a point the
// first byte chooses, the way a read may cut the kernel's queue.
#include <cstddef>
#include <cstdint>
#include <span>

#include "infra/shellnotify/InotifyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data + 1), size - 1);
  const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);

  decklist::infra::shellnotify::InotifyDecoder decoder;
  decoder.AddWatch(1, "/p");
  decoder.AddWatch(2, "/p/Music");
  decoder.AddWatch(3, "/p/Music/Album");
  decoder.Feed(bytes.first(split));
  volatile size_t sink = decoder.TakeReady().size();
  decoder.Feed(bytes.subspan(split));
  decoder.ExpirePendingMoves();
  for (const auto& change : decoder.TakeReady()) sink = sink + change.path.native().size() + change.newPath.native().size();
  (void)sink;
  return 0;
}
