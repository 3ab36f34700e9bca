// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteFailure.h"

#include <cerrno>

namespace platform {

// Sorts errno values into the few causes a caller tells apart. Several codes share one result, as
// ENOSPC and EDQUOT do, and an unlisted code, 0 included, gives Other.
WriteFailure WriteFailureOf(int systemError) {
  switch (systemError) {
    case EROFS:
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return WriteFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::NoSpace;
    case EIO:
      return WriteFailure::DeviceError;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case ENOTCONN:
    case ESHUTDOWN:
      return WriteFailure::Gone;
    default:
      return WriteFailure::Other;
  }
}

}  // namespace platform
