// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's drive as the device probe finds it.
#include <string>

namespace decklist {

// The first drive, in the probe's order, that the probe says is the player,
// as "X:"; empty when there is none.
std::string FindPlayerDrive();

}  // namespace decklist
