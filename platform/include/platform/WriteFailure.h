// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why writing a file failed, in the terms a user acts on: free some space,
// check the device, make the file writable, plug the player back in.
namespace platform {

enum class WriteFailure {
  ReadOnly,     // the file, its folder or the whole file system takes no writes
  NoSpace,      // the device (or the user's quota) is full
  DeviceError,  // the device reported an input/output error
  Gone,         // the device or the file's folder is no longer there
  Other,        // another refusal; its errno says which
};

// The cause an errno value from a write-side call stands for.
WriteFailure WriteFailureOf(int systemError);

}  // namespace platform
