// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCopy.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Copies a byte range between two open files through one fixed-size buffer, in order, stopping at
// the first failure.
constexpr size_t kCopyChunkSize = 64 * 1024;

}  // namespace

bool CopyFileBytes(AnsiFile& from, int64_t offset, int64_t count, AnsiFile& to) {
  if (!from.Seek(offset)) return false;
  std::vector<uint8_t> buffer(kCopyChunkSize);
  const bool toEnd = count < 0;
  while (toEnd || count > 0) {
    // With full reads, a count of 100000 asks for 65536 bytes, then 34464.
    const size_t want = toEnd ? buffer.size() : static_cast<size_t>(std::min<int64_t>(count, buffer.size()));
    const int64_t got = from.Read(buffer.data(), want);
    if (got < 0) return false;
    // End of file completes a negative count but fails a counted range; bytes already written stay
    // in `to`.
    if (got == 0) return toEnd;
    if (!to.Write(buffer.data(), static_cast<size_t>(got))) return false;
    if (!toEnd) count -= got;
  }
  return true;
}

}  // namespace platform
