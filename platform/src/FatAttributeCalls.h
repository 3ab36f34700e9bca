// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls behind the FAT branch of GetFileAttributes and
// SetFileAttributes. They go through this table so that tests can stand in
// for a FAT volume on machines where none can be mounted.
#include <cstdint>

namespace platform::detail {

struct FatAttributeCalls {
  bool (*onFatVolume)(int fd);                         // fstatfs: MSDOS_SUPER_MAGIC
  int (*getAttributes)(int fd, uint32_t* attributes);  // FAT_IOCTL_GET_ATTRIBUTES
  int (*setAttributes)(int fd, uint32_t* attributes);  // FAT_IOCTL_SET_ATTRIBUTES
};

// The calls in use; the kernel's unless a test has put in its own.
FatAttributeCalls& CurrentFatAttributeCalls();

}  // namespace platform::detail
