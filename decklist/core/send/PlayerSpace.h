// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a batch fits on the player: its estimate against what the file
// system under the drive's root has free (statvfs).
#include <cstdint>
#include <string>

#include "core/send/SendSummary.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// kStarted when `neededBytes` fit; kNotEnoughSpace (both numbers set),
// kSpaceUnknown or kNoPlayer otherwise.
SendStart CheckFreeSpace(const std::string& drive, std::uint64_t neededBytes);

}  // namespace decklist::core::send
