#pragma once
// The errno that tells a caller why something that is not a regular file was
// refused: a folder, or a FIFO, device or socket, which the program never
// reads or replaces.
#include <sys/stat.h>

#include <cerrno>

namespace platform::detail {

inline int NotRegularFileError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

}  // namespace platform::detail
