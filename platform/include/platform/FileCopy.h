// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chunked copying between open files, for the savers that rebuild a file
// through a temporary one.
#include <cstdint>

#include "platform/AnsiFile.h"

namespace platform {

inline constexpr int64_t kCopyToEnd = -1;

// Appends `count` bytes from `offset` of `from` to `to`; with kCopyToEnd (or
// any negative count), everything from `offset` up to the end of `from`.
// False on an input/output failure, or when `from` ends before `count` bytes.
bool CopyFileBytes(AnsiFile& from, int64_t offset, int64_t count, AnsiFile& to);

}  // namespace platform
