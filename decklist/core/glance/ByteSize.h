// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A size in bytes as the program shows it: "512 字节", "12.5 MB", "800 MB",
// "1.2 GB". Units of 1024, as the player's own screens and Windows count.
#include <QString>
#include <cstdint>
#include "core/CoreNamespace.h"

namespace decklist::core {

// One decimal below 100 of the unit, none from 100 on.
QString ByteSizeText(std::uint64_t bytes);

}  // namespace decklist::core
