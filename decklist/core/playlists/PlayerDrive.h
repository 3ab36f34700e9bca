// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's drive as the device probe finds it.
#include <string>
#include "core/CoreNamespace.h"

namespace decklist::core {

// The first drive, in the probe's order, that the probe says is the player,
// as "X:"; empty when there is none.
std::string FindPlayerDrive();

}  // namespace decklist::core
