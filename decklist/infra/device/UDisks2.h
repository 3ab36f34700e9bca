// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's volume as UDisks2 knows it, over the system bus: who made the
// drive and what the volume is called, and safe removal (unmount, then power
// the drive off where it can be). Every call blocks until UDisks answers.
#include <optional>
#include <string>

namespace decklist::infra::udisks {

struct DriveIdentity {
  std::string vendor;  // UTF-8, as UDisks gives them; any may be empty
  std::string model;
  std::string label;
  // "Vendor Model “label”", leaving out what is empty.
  std::string Text() const;
};

enum class RemovalStatus {
  kPoweredOff,  // unmounted and the drive is off: it can be pulled out
  kUnmounted,   // unmounted; the drive cannot be powered off, but can be pulled out
  kBusy,        // a program keeps the volume busy: it is still mounted
  kNoService,   // no UDisks2 on the system bus: nothing was done
  kNotFound,    // UDisks knows no volume mounted there: nothing was done
  kFailed,      // UDisks refused (not allowed, an error): still mounted
};

struct RemovalResult {
  RemovalStatus status = RemovalStatus::kFailed;
  // UDisks's own words for kBusy, kFailed and a power-off that failed
  // after the unmount (kUnmounted); they name the program that keeps the
  // volume busy where UDisks knows it.
  std::string message;
};

enum class Presence { kFound, kNoService, kNotFound };

class UDisks2 {
 public:
  // Whether UDisks runs and knows a volume mounted at `mountPoint`.
  static Presence PresenceOf(const std::string& mountPoint);
  // The identity of the drive whose volume is mounted at `mountPoint`;
  // nullopt when UDisks is absent or knows no such volume.
  static std::optional<DriveIdentity> IdentityOf(const std::string& mountPoint);
  // Unmounts the volume mounted at `mountPoint`, then powers its drive off
  // where UDisks says it can.
  static RemovalResult Remove(const std::string& mountPoint);
};

}  // namespace decklist::infra::udisks
