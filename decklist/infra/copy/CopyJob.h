// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file work behind the shell copy, without any window: the source is
// copied in chunks into a temporary file created beside the destination,
// flushed to the device and renamed over the destination (see
// platform::FileReplacement). A cancelled or failed copy leaves the
// destination as it was and no temporary file behind.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace decklist::infra::shell {

inline constexpr size_t kCopyChunkBytes = 256 * 1024;

enum class CopyOutcome { Done, Cancelled, Failed };

// The errno of a copy whose source was replaced, resized or rewritten while
// it was read: what was read is neither version, so it is discarded.
inline constexpr int kSourceChangedError = ESTALE;

struct CopyResult {
  CopyOutcome outcome = CopyOutcome::Failed;
  int error = 0;         // errno of a failure
  bool atSource = false; // the failure lies with the source (a read, or a change under the copy)
};

// Called after every chunk with the bytes copied so far and the source size;
// returning false cancels the copy.
using CopyProgress = std::function<bool(int64_t copied, int64_t total)>;

// Native paths. The destination's folder must exist. A new destination gets
// the mode of any new file of the process; an existing one keeps its mode
// and owner, and one that is a symbolic link is replaced through to the file
// it points at.
CopyResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination,
                             const CopyProgress& progress);

}  // namespace decklist::infra::shell
