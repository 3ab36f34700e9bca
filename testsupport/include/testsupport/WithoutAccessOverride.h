// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For as long as the object lives, the calling thread (and threads it
// starts meanwhile) is held to file permissions even when it runs as root:
// the capabilities that pass over them are dropped from its effective set
// and given back at the end. Tests of folders the user cannot search or
// read need it, since the tests run as root in CI.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class WithoutAccessOverride {
 public:
  WithoutAccessOverride() {
    if (!Get(saved_)) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
    active_ = Set(lowered);
  }
  ~WithoutAccessOverride() {
    if (active_) Set(saved_);
  }
  WithoutAccessOverride(const WithoutAccessOverride&) = delete;
  WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

 private:
  static constexpr unsigned Bit(int capability) { return 1u << capability; }
  static bool Get(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
  }
  static bool Set(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct saved_[2] = {};
  bool active_ = false;
};

}  // namespace testsupport
